// Exceptions of the platform layer. Everything this layer throws derives from plat::Error, so that a
// caller at the edge of a subsystem can catch the layer's failures in one place.
#pragma once

#include <stdexcept>
#include <string>

namespace plat {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed operating-system call: the message names the operation and the object, then the system's
// own text for the error number.
class SystemError : public Error {
public:
    SystemError(const std::string& operation, const std::string& object, int errorNumber);
    int ErrorNumber() const { return errorNumber_; }

private:
    int errorNumber_;  // errno value
};

// Throws SystemError with the current errno.
[[noreturn]] void ThrowLastError(const std::string& operation, const std::string& object);

}  // namespace plat
