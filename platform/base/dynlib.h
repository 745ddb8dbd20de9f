// Shared libraries loaded at run time (language resource libraries, add-ins), only from a folder the
// caller names, never through the system's search path. Copies share one loaded handle, which is closed
// when the last copy lets go.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace plat {

class DynLib {
public:
    DynLib() = default;  // nothing loaded
    // Loads folder/fileName. Throws Error when fileName is empty, holds a path separator or "..", or when
    // the library cannot be loaded (the loader's own text in the message).
    DynLib(const std::filesystem::path& folder, const std::string& fileName);

    bool IsLoaded() const { return handle_ != nullptr; }
    // The address of an exported symbol; null when there is none (or nothing is loaded).
    void* Symbol(const std::string& name) const;
    template <typename Function>
    Function* Find(const std::string& name) const
    {
        return reinterpret_cast<Function*>(Symbol(name));
    }
    // Lets go of this copy's reference; the library stays loaded while other copies hold it.
    void Close() { handle_.reset(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::shared_ptr<void> handle_;
    std::filesystem::path path_;
};

}  // namespace plat
