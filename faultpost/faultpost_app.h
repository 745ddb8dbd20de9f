// Faultpost's start: the "|"-separated fields of its command line and the one dialog it shows.
#pragma once

#include <string>
#include <vector>

#include "faultpost/pack_and_send.h"

class CFaultpostApp {
public:
    // The command-line text after the program name: the arguments joined by single blanks, as the
    // crashed program wrote them in one text.
    static std::string CommandText(const std::vector<std::string>& arguments);

    // With 6 to 9 fields shows the report dialog, whose send works in `place`; with fewer or more
    // shows nothing. Answers false: the program ends after it.
    bool InitInstance(const std::string& commandText, const SendPlace& place);
};

// Where reports go: HKEY_LOCAL_MACHINE\Software\Corvant\Faultpost, values "CrashReportServerHost"
// (the maker's server unless set), "CrashReportServerPort" (443) and "CrashReportTrustFile" (a PEM file
// of further trusted authorities; none unless set).
HttpsEndpoint CrashReportServer();
