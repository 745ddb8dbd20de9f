/*
 * Builds SystemError messages as the operation, then the object in quotes when it is not empty,
 * then ": " and strerror's text. ThrowLastError reads errno at the moment it throws, so no call
 * that may change errno may come between the failure and it.
 */
#include "platform/base/error.h"

#include <cerrno>
#include <cstring>

namespace plat {

namespace {
std::string FormatSystemError(const std::string& operation, const std::string& object, int errorNumber)
{
    std::string text = operation;
    if (!object.empty()) text += " \"" + object + "\"";
    text += ": ";
    text += std::strerror(errorNumber);
    return text;
}
}  // namespace

SystemError::SystemError(const std::string& operation, const std::string& object, int errorNumber)
    : Error(FormatSystemError(operation, object, errorNumber)), errorNumber_(errorNumber)
{
}

void ThrowLastError(const std::string& operation, const std::string& object)
{
    throw SystemError(operation, object, errno);
}

}  // namespace plat
