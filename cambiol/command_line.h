// Cambiol's command line: the accounting program passes the imposing program's name and the table
// path as two plain arguments, "/LANGUAGE <code>", "/LOCAL <table path>" for a table beside the
// accounting file, and "/YEARS <y1,y2,...>" for an automatic download.
#pragma once

#include <string>
#include <vector>

struct CMyCommandLineInfo {
    std::string localPath;
    std::string language;
    std::string yearsText;
    bool yearsGiven = false;
    std::vector<std::string> fileArguments;  // plain arguments, in their order

    // Switches start with "/" or "-" and match exactly; an unknown switch is ignored and, like any
    // switch, cancels one still waiting for its value.
    void Parse(const std::vector<std::string>& arguments);
};
