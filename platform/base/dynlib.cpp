// Loading shared libraries from a named folder only.
#include "platform/base/dynlib.h"

#include <dlfcn.h>

#include "platform/base/error.h"

namespace plat {

DynLib::DynLib(const std::filesystem::path& folder, const std::string& fileName)
{
    // Refusing separators and ".." keeps the loaded file inside the named folder.
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string::npos ||
        fileName.find("..") != std::string::npos)
        throw Error("a library is loaded by its file name within its folder only: \"" + fileName + "\"");
    path_ = std::filesystem::absolute(folder) / fileName;
    // RTLD_NOW resolves every symbol at load time, so a missing one fails here, not at a later
    // call; RTLD_LOCAL keeps the library's symbols from resolving those of libraries loaded later.
    void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        throw Error("cannot load the library " + path_.string() + ": " + (why ? why : "unknown error"));
    }
    // The deleter calls dlclose once the last copy sharing the handle is gone.
    handle_ = std::shared_ptr<void>(handle, [](void* h) { ::dlclose(h); });
}

void* DynLib::Symbol(const std::string& name) const
{
    // A default-constructed or closed object answers null without calling dlsym.
    if (!handle_)
        return nullptr;
    return ::dlsym(handle_.get(), name.c_str());
}

}  // namespace plat
