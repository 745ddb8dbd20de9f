// The one error of the resource compiler: a message that names the script file and line.
#pragma once

#include <stdexcept>
#include <string>

namespace rc::detail {

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
    {
    }
};

}  // namespace rc::detail
