// The installed tree of the suite's build, for comparing an installation driven through the wizard
// with the unattended one: the medium with a script that shows every entry page, the unattended
// installation by the program itself, and the tree an installation leaves below a test root.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "install/tests/install_fixture.h"
#include "platform/base/process.h"

namespace inst::test {

namespace fs = std::filesystem;

// What the suite's script gains so that every entry page is shown.
inline constexpr char kWizardSections[] =
    "\n[LICENSETEXT]\nContrat de licence de Vedrin\n\nArticle 1 : usage\n"
    "[WORKINGDIR]\n%PROGFILES%\\Documents Vedrin\nHKCU,Software\\Corvant\\Vedrin\\Setup,WorkDir\n"
    "[WORKINGDIRTEXT]\nDossier des nouveaux documents :\n";

// The installed tree: every file below the root but the medium, with its content, the root's own
// path written as "<root>"; logs by their folder only (their names and lines hold the time of the
// run); the registry's values decoded from hexadecimal, without the file's checksum line.
using Tree = std::map<std::string, std::string>;

inline std::string Decoded(const std::string& hive)
{
    std::istringstream in(hive);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("end ", 0) == 0)
            continue;
        if (line.rfind("v ", 0) == 0) {
            const std::size_t hex = line.rfind(' ');
            std::string bytes;
            for (std::size_t i = hex + 1; i + 1 < line.size(); i += 2)
                bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
            line = line.substr(0, hex + 1) + bytes;
        }
        out += line + "\n";
    }
    return out;
}

// Every log name "Install <digits, spaces and dashes>.log" in a text written as "<log>". A plain scan
// rather than a regular expression: the installed programs are large and a regular expression over
// them takes minutes in a sanitizer build.
inline std::string WithLogNamesHidden(const std::string& content)
{
    static constexpr std::string_view kPrefix = "Install ", kSuffix = ".log";
    const auto inName = [](char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '-'; };
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = content.find(kPrefix); at != std::string::npos; at = content.find(kPrefix, at + 1)) {
        std::size_t end = at + kPrefix.size();
        while (end < content.size() && inName(content[end]))
            ++end;
        if (end == at + kPrefix.size() || content.compare(end, kSuffix.size(), kSuffix) != 0)
            continue;
        out.append(content, copied, at - copied).append("<log>");
        copied = end + kSuffix.size();
        at = copied - 1;
    }
    return out.append(content, copied);
}

inline Tree InstalledTree(const fs::path& root)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory() || name.rfind("medium/", 0) == 0 || name == "answers.ANS")
            continue;
        if (entry.path().extension() == ".log") {
            tree[entry.path().parent_path().lexically_relative(root).string() + "/<log>"] += "log;";
            continue;
        }
        std::string content = TempRoot::Read(entry.path());
        if (name.rfind("registry/", 0) == 0)
            content = Decoded(content);
        content = WithLogNamesHidden(content);
        static constexpr std::string_view kRootMark = "<root>";
        for (std::size_t at = 0; (at = content.find(root.string(), at)) != std::string::npos; at += kRootMark.size())
            content.replace(at, root.string().size(), kRootMark);
        tree[name] = content;
    }
    return tree;
}

inline void MakeMedium(const fs::path& medium)
{
    fs::create_directories(medium);
    for (const char* file : {INSTALL_PROGRAM, VEDRIN32, LIB_DEU, LIB_ENG})
        fs::copy_file(file, medium / fs::path(file).filename(), fs::copy_options::overwrite_existing);
    TempRoot::Write(medium / "Install.ini", TempRoot::Read(INSTALL_SCRIPT) + kWizardSections);
}

inline Tree UnattendedInstall()
{
    TempRoot root;
    MakeMedium(root / "medium");
    TempRoot::Write(root / "answers.ANS", "DstPath = " + (root / "data" / "Vedrin").string() +
                                                    "\nDocPath = " + (root / "data" / "Documents Vedrin").string() +
                                                    "\ndesktopicon=1\n");
    plat::ProcessStart start;
    start.argv = {(root / "medium" / "install").string(), (root / "answers.ANS").string()};
    start.environment = root.Environment();
    start.environment.emplace_back("QT_QPA_PLATFORM", "offscreen");
    start.pipeStderr = true;
    plat::Process process(start);
    const std::string output = process.ReadStderr(65536);
    EXPECT_TRUE(process.Wait(60000));
    EXPECT_EQ(process.GetExitCode(), 0u) << output;
    return InstalledTree(root.Path());
}

// Every file of the unattended tree with the same content, and no file more.
inline void ExpectSameTree(const Tree& unattended, const Tree& interactive)
{
    for (const auto& [name, content] : unattended) {
        const auto found = interactive.find(name);
        if (found == interactive.end())
            ADD_FAILURE() << name << " is missing after the interactive install";
        else
            EXPECT_EQ(found->second, content) << name;
    }
    for (const auto& entry : interactive)
        EXPECT_EQ(unattended.count(entry.first), 1u) << entry.first << " is made by the interactive install only";
}

}  // namespace inst::test
