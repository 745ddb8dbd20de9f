// Stores and loads blocks through the file archive in memory, as the file writer and reader do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/fileformat/archive/dual_archive.h"

namespace params_test {

// The bytes of one text block written by `write`, or of a binary stream when binary is set.
inline std::vector<std::uint8_t> Store(const std::function<void(CDualArchive&)>& write, bool binary = false)
{
    plat::MemFile file;
    {
        plat::Archive archive(file, plat::Archive::Mode::kStore);
        if (binary) {
            CDualArchive dual;
            dual.Init(archive, CDualArchive::kBinary);
            write(dual);
        } else {
            StoreTextBlock(archive, write);
        }
        archive.Close();
    }
    return file.Bytes();
}

inline void Load(const std::vector<std::uint8_t>& bytes, const std::function<void(CDualArchive&)>& read,
                 bool binary = false)
{
    plat::MemFile file(bytes);
    plat::Archive archive(file, plat::Archive::Mode::kLoad);
    if (binary) {
        CDualArchive dual;
        dual.Init(archive, CDualArchive::kBinary);
        read(dual);
    } else {
        LoadTextBlock(archive, read);
    }
}

// A text-mode stream over a given text, for loading.
struct TextIn {
    plat::MemFile file;
    plat::Archive archive{file, plat::Archive::Mode::kLoad};
    CDualArchive dual;
    explicit TextIn(std::string text)
    {
        dual.Init(archive, CDualArchive::kText);
        dual.SetInputText(std::move(text));
    }
};

// A text-mode stream that collects what is written.
struct TextOut {
    plat::MemFile file;
    plat::Archive archive{file, plat::Archive::Mode::kStore};
    CDualArchive dual;
    TextOut() { dual.Init(archive, CDualArchive::kText); }
};

}  // namespace params_test
