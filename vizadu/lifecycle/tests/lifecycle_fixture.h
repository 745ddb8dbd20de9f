// A private folder for one test, removed with everything in it afterwards, and small books files
// whose whole content is a text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/archive.h"

class LifecycleFolder : public ::testing::Test {
protected:
    void SetUp() override { MakeFolderIn(std::filesystem::temp_directory_path()); }
    void MakeFolderIn(const std::filesystem::path& parent)
    {
        std::string pattern = (parent / "vedrin-life-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(dir_, error);
    }

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

    static void Put(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Get(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!in || error) return "<missing>";
        std::string text(size, '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        return text;
    }
    // A writer that stores the text as the whole file.
    static auto Books(const std::string& text)
    {
        return [text](plat::Archive& ar) { ar.Write(text.data(), text.size()); };
    }

    std::filesystem::path dir_;
};
