#include "cambiol/command_line.h"

namespace {

bool IsKnownSwitch(const std::string& name) { return name == "LOCAL" || name == "LANGUAGE" || name == "YEARS"; }

}  // namespace

void CMyCommandLineInfo::Parse(const std::vector<std::string>& arguments) {
    std::string* pending = nullptr;
    for (const std::string& argument : arguments) {
        const bool marked = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
        const std::string name = marked ? argument.substr(1) : std::string();
        // Paths here begin with "/": a "/" argument that names no switch is a path, a value when one is
        // awaited, else a plain argument.
        const bool isSwitch = marked && (IsKnownSwitch(name) || (argument[0] == '-' && !pending));
        if (isSwitch) {
            pending = nullptr;
            if (name == "LOCAL") pending = &localPath;
            else if (name == "LANGUAGE") pending = &language;
            else if (name == "YEARS") pending = &yearsText, yearsGiven = true;
            continue;
        }
        if (pending) {
            *pending = argument;
            pending = nullptr;
        } else if (!marked || argument[0] == '/') {
            fileArguments.push_back(argument);
        }
    }
}
