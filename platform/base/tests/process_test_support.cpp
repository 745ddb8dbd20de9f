/*
 * Implements the helpers the tests share: the path of the child program beside the test binary, a
 * temporary folder made unique by mkdtemp and removed recursively on destruction, an environment
 * variable set for one scope that is then restored or unset, and names unique per process and per
 * call.
 */
#include "platform/base/tests/process_test_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/base/process.h"

namespace plat::testing {

std::filesystem::path ChildProgram() { return ExecutablePath().parent_path() / "plat_base_test_child"; }

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "plat-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a mutable string; a
    // failure aborts the whole run.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
{
    if (const char* old = std::getenv(name_.c_str()))
        old_ = old;
    if (value)
        ::setenv(name_.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv()
{
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

std::string UniqueName(const std::string& stem)
{
    static std::atomic<int> counter{0};
    // The pid separates concurrent runs, and the counter separates calls within one run.
    return stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace plat::testing
