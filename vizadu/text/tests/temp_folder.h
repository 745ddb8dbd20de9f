// A fresh folder under the system's temporary folder for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vizui::testing {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so templ holds the created folder's path
        // once the call returns non-null.
        std::string templ = (std::filesystem::temp_directory_path() / "vizui-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root_ = templ;
    }
    void TearDown() override {
        std::error_code ec;
        // Restoring the owner's permissions on the root first lets remove_all enter it if a test
        // removed them; both calls report through ec, so teardown does not throw on them.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root_, ec);
    }
    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(root_ / name); }

    std::filesystem::path root_;
};

}  // namespace vizui::testing
