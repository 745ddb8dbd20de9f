// The compiler program as the build runs it: a bad script fails with "file:line: message" on stderr,
// a non-zero status and no output file; a good one writes the source and the dependency list.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/tests/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// status holds the exit code, or -1 when the child could not start or did not exit normally;
// errors holds what it wrote to stderr.
struct CompilerRun {
    int status;
    std::string errors;
};

// argv is the compiler path given by the build, then the arguments, then a null terminator. The
// arguments are copied because posix_spawn takes mutable char pointers and args is const.
CompilerRun RunCompiler(const std::vector<std::string>& args, const fs::path& errorFile)
{
    std::vector<char*> argv;
    std::string program = VEDRIN_RC_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 of the child is opened on errorFile and truncated, so errors holds only this
    // run's stderr.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return {-1, "spawn failed"};
    int status = 0;
    // The child is waited for before the file is read, so its whole output is there.
    waitpid(pid, &status, 0);
    std::ifstream in(errorFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

using VedrinRcTest = plat::ScratchFolderTest;

TEST_F(VedrinRcTest, BadScriptsFailWithFileAndLine)
{
    struct Case {
        const char* name;
        const char* script;
        const char* message;
    } cases[] = {
        {"syntax_error", "STRINGTABLE\nBEGIN\n  1 \"a\"\n  2 3\nEND\n", ":4: expected a string before '3'"},
        {"duplicate_control_id",
         "1 DIALOGEX 0,0,9,9\nBEGIN\n  EDITTEXT 10, 0,0,1,1\n  LTEXT \"a\", -1, 0,0,1,1\n  LTEXT \"b\", -1, 0,0,1,1\n"
         "  COMBOBOX 10, 0,0,1,1\nEND\n",
         ":6: duplicate control id 10 in dialog 1"},
    };
    // Each bad script must exit with 1, print exactly its own path plus ":line: message" and a
    // newline, and leave no output file behind.
    for (const Case& c : cases) {
        fs::path script = Put(std::string(c.name) + ".rc", c.script);
        fs::path output = dir_ / (std::string(c.name) + ".cpp");
        CompilerRun run = RunCompiler({"-o", output.string(), script.string()}, dir_ / "errors.txt");
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.errors, script.string() + c.message + "\n") << c.name;
        EXPECT_FALSE(fs::exists(output)) << c.name;
    }
}

TEST_F(VedrinRcTest, DuplicateIdAcrossScriptsOfOneModule)
{
    fs::path first = Put("a.rc", "STRINGTABLE\nBEGIN\n  7 \"a\"\nEND\n");
    fs::path second = Put("b.rc", "\nSTRINGTABLE\nBEGIN\n  7 \"b\"\nEND\n");
    CompilerRun run = RunCompiler({"-o", (dir_ / "out.cpp").string(), first.string(), second.string()}, dir_ / "errors.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, second.string() + ":4: duplicate string id 7\n");
}

TEST_F(VedrinRcTest, GoodScriptWritesSourceAndDependencies)
{
    Put("ids.h", "#define IDS_A 5\n");
    fs::path script = Put("good.rc", "#include \"ids.h\"\nSTRINGTABLE\nBEGIN\n  IDS_A \"é\"\nEND\n");
    fs::path output = dir_ / "good.cpp";
    // -d asks for the dependency file, and --symbol sets the name of the generated function that
    // returns the tables.
    CompilerRun run = RunCompiler({"-o", output.string(), "-d", (dir_ / "good.d").string(), "--symbol", "my_tables",
                           script.string()},
                          dir_ / "errors.txt");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string source = Slurp(output), deps = Slurp(dir_ / "good.d");
    EXPECT_NE(source.find("const rc::Tables* my_tables()"), std::string::npos);
    // The generated source writes the string's 1252 byte as the octal escape \351 inside the row
    // for id 5.
    EXPECT_NE(source.find("{5, \"\\351\", 1},"), std::string::npos);
    EXPECT_NE(deps.find((dir_ / "ids.h").string()), std::string::npos);
    // The dependency file opens with the output path and a colon, and it lists the included
    // header.
    EXPECT_EQ(deps.rfind(output.string() + ":", 0), 0u);
}

}  // namespace
