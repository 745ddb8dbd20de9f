// Writing and reading records through a memory archive, for the record tests.
#pragma once

#include "platform/base/archive.h"
#include "vizadu/fileformat/archive/dual_archive.h"

#include <functional>
#include <string>
#include <vector>

namespace records_test {

using Bytes = std::vector<uint8_t>;

// Bytes written by a plain archive.
inline Bytes StoreBinary(const std::function<void(plat::Archive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    write(ar);
    ar.Close();
    return file.Bytes();
}

inline void LoadBinary(const Bytes& bytes, const std::function<void(plat::Archive&)>& read)
{
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    read(ar);
}

// What one dual-archive run wrote: the file's bytes in binary mode, the text in text mode.
inline Bytes StoreDual(int mode, const std::function<void(CDualArchive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    CDualArchive dual;
    dual.Init(ar, mode);
    write(dual);
    if (mode == CDualArchive::kText) {
        const std::string text = dual.GetText();
        return Bytes(text.begin(), text.end());
    }
    ar.Close();
    return file.Bytes();
}

inline void LoadDual(int mode, const Bytes& bytes, const std::function<void(CDualArchive&)>& read)
{
    plat::MemFile file(mode == CDualArchive::kText ? Bytes{} : bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    CDualArchive dual;
    dual.Init(ar, mode);
    if (mode == CDualArchive::kText) dual.SetInputText(std::string(bytes.begin(), bytes.end()));
    read(dual);
}

}  // namespace records_test
