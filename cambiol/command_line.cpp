#include "cambiol/command_line.h"

void CMyCommandLineInfo::Parse(const std::vector<std::string>& arguments) {
    std::string* pending = nullptr;
    for (const std::string& argument : arguments) {
        if (!argument.empty() && (argument[0] == '/' || argument[0] == '-')) {
            const std::string name = argument.substr(1);
            pending = nullptr;
            if (name == "LOCAL") pending = &localPath;
            else if (name == "LANGUAGE") pending = &language;
            else if (name == "YEARS") pending = &yearsText, yearsGiven = true;
            continue;
        }
        if (pending) {
            *pending = argument;
            pending = nullptr;
        } else {
            fileArguments.push_back(argument);
        }
    }
}
