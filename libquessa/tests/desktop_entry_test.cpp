/*
 * Checks the desktop entry writer: how DesktopEntryText quotes and escapes the program path on the
 * Exec line, and which optional keys it emits. It also checks that WriteDesktopEntry makes a file
 * with mode 0755 that desktop-file-validate accepts. The five-field initializer has the same order
 * everywhere: name, program, then three optional strings that become Comment, Path and Icon.
 */
#include "libquessa/desktop_entry.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/base/process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each case shows one rule. A plain path stays bare, and a space or apostrophe brings double
// quotes. A dollar inside quotes gets a backslash, and that backslash is doubled again. A percent
// sign is doubled without quoting.
TEST(DesktopEntry, ExecQuotesAndEscapesThePath) {
    struct Case {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/opt/Compta/quillon", "Exec=/opt/Compta/quillon\n"},
        {"/opt/Compta Vedrin/quillon", "Exec=\"/opt/Compta Vedrin/quillon\"\n"},
        {"/opt/a$b/x", "Exec=\"/opt/a\\\\$b/x\"\n"},           // \$ inside quotes, its backslash escaped once more
        {"/opt/100%/x", "Exec=/opt/100%%/x\n"},
        {"/opt/it's/x", "Exec=\"/opt/it's/x\"\n"},
    };
    for (const Case& c : cases) {
        // Only the Exec line is searched, so the other keys in the text don't affect these cases.
        const std::string text = DesktopEntryText({"Vedrin", c.program, "", "", ""});
        EXPECT_NE(text.find(c.exec), std::string::npos) << c.program << "\n" << text;
    }
}

TEST(DesktopEntry, OptionalKeysOnlyWhenGiven) {
    // Empty optional fields produce no key at all. A backslash in Name is doubled, and a newline
    // in Comment becomes the two characters backslash and n.
    EXPECT_EQ(DesktopEntryText({"Vedrin\\Compta", "/opt/v/run", "", "", ""}),
              "[Desktop Entry]\nType=Application\nName=Vedrin\\\\Compta\nExec=/opt/v/run\nTerminal=false\n");
    EXPECT_EQ(DesktopEntryText({"Vedrin", "/opt/v/run", "Two\nlines", "/opt/v", "/opt/v/vedrin.png"}),
              "[Desktop Entry]\nType=Application\nName=Vedrin\nComment=Two\\nlines\nExec=/opt/v/run\nPath=/opt/v\n"
              "Icon=/opt/v/vedrin.png\nTerminal=false\n");
}

TEST(DesktopEntry, WrittenFileIsExecutableAndValid) {
    quessa::test::TempDir dir;
    // The path is given without an extension, and the written file is expected to carry .desktop
    // appended to it.
    ASSERT_TRUE(WriteDesktopEntry(dir.path() / "Vedrin Compta", {"Vedrin Compta", "/opt/Vedrin Compta/run", "", "", ""}));
    const auto file = dir.path() / "Vedrin Compta.desktop";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Only the permission bits are compared, so the file-type bits in st_mode don't matter.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    plat::ProcessStart start;
    start.argv = {"desktop-file-validate", file.string()};
    start.pipeStdout = true;
    plat::Process validate(start);
    // Stdout is read to its end before Wait, so the validator can't block on a full pipe. Any
    // output at all counts as a complaint.
    const std::string complaints = validate.ReadAllStdout();
    ASSERT_TRUE(validate.Wait(10000));
    EXPECT_EQ(validate.GetExitCode(), 0u) << complaints;
    EXPECT_EQ(complaints, "");
    // A parent folder that doesn't exist makes the write return false.
    EXPECT_FALSE(WriteDesktopEntry(dir.path() / "missing/entry", {"x", "/bin/true", "", "", ""}));
}

}  // namespace
