// Wine probes of a native build; see wine.h.
#include "libquessa/wine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

bool IsRunningUnderWine() { return false; }

bool HasWineVersionExport() { return false; }

// Always throws std::runtime_error, since no host export exists in this build.
int GetNativeProcessId() { throw std::runtime_error("wine_corvant_get_native_process_pid is not available"); }

std::string GetNativeProcessName(int) {
    throw std::runtime_error("wine_corvant_get_native_process_name_by_pid is not available");
}

std::string ToHostPath(const std::string& path) { return path; }

bool GetWineVersionText(char* buffer) {
    // The buffer is emptied when one is given, so callers never read stale text.
    if (buffer)
        buffer[0] = '\0';
    return false;
}

bool GetWineVersion(std::string& version) {
    version.clear();
    return false;
}

bool GetWineHostVersion(std::string&, std::string&) { return false; }

unsigned GetWineHostKind() { return HostNotWine; }

void GetHostOSName(std::string& name) {
    static const char* const names[] = {"Linux", "Mac", "Windows", "Unix"};
    // GetWineHostKind always answers HostNotWine (2) here, so the name is "Windows".
    name = names[GetWineHostKind()];
}

std::string GetMacUserLanguage(const char* const acceptedCodes[], const char* listFile) {
    FILE* file = std::fopen(listFile, "r");
    // A missing file yields "FRA".
    if (!file)
        return "FRA";
    std::string answer = "FRA";
    char line[100];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file)) {
        // Takes at most the first two characters before any line end, so "de\n" gives "de" and
        // maps to "DEU". Other codes stay as read and must match an accepted code exactly.
        std::string code(line, std::min<std::size_t>(2, std::strcspn(line, "\r\n")));
        if (code == "fr")
            code = "FRA";
        else if (code == "de")
            code = "DEU";
        else if (code == "en")
            code = "ENG";
        // Walks the accepted codes up to the null entry; the first file line that matches one
        // wins.
        for (const char* const* accepted = acceptedCodes; *accepted && !found; ++accepted) {
            if (code == *accepted) {
                answer = code;
                found = true;
            }
        }
    }
    std::fclose(file);
    return answer;
}
