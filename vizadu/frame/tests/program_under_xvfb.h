// The real program on a real X server (Xvfb), typed into from outside with xdotool: books written
// into a sandbox with a first-start profile, the keys of a text, xdotool runs, pictures of the display
// and the entries read back from the file.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/xvfb_server.h"
#include "vizadu/app/tests/app_test_sandbox.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/res/res.h"

namespace xvfbtest {

class ProgramUnderXvfb : public docfiletest::DocBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        DocBooks::SetUp();
        const plat::RegKey settings =
            plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
        settings.SetDword("SpecialFlags", 7);
        settings.SetDword("AutoOpenLast", 0);
    }
    // Writes the books built in doc to the sandbox under name.
    void SaveBooks(const std::string& name)
    {
        books = sandbox.Str(name);
        ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
    }

    // The keys xdotool presses to type the text.
    static std::vector<std::string> KeysOf(const std::string& text)
    {
        std::vector<std::string> keys;
        for (char c : text) keys.push_back(c == '.' ? "period" : c == ' ' ? "space" : std::string(1, c));
        return keys;
    }

    std::vector<Ecriture> EntriesOnDisk() const
    {
        CVedrinDoc read;
        std::vector<Ecriture> out;
        if (!vapp::OpenBooks(read, books, vapp::ProgramMode{})) return out;
        PtrListWalk<Ecriture>(&read.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
            out.push_back(*e);
            return true;
        });
        return out;
    }

    // Runs xdotool on the display; answers what it said when it failed.
    static std::string Xdotool(const std::string& display, std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        plat::Process tool(plat::ProcessStart{.argv = args, .environment = {{"DISPLAY", display}},
                                              .pipeStdout = true, .pipeStderr = true});
        if (!tool.Wait(20000)) {
            tool.Terminate();
            tool.Wait(plat::kInfiniteWait);
            return "xdotool did not end";
        }
        return tool.GetExitCode() == 0 ? std::string() : tool.ReadAllStdout() + tool.ReadStderr(4096);
    }

    // A picture of the whole display, kept in the test output folder when one is given.
    static void Grab(const std::string& name)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
        if (output == nullptr || *output == '\0') return;
        std::filesystem::create_directories(output);
        const std::filesystem::path png = std::filesystem::path(output) / name;
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(png.string()));
    }

    // The real program on the books, on the display.
    plat::Process StartProgram(const std::filesystem::path& programDir, const std::string& display) const
    {
        return plat::Process(plat::ProcessStart{.argv = {(programDir / "vedrin32").string(), books},
                                                .environment = {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}});
    }
    // Closes the program through its File menu; true when it ended with exit code 0.
    static bool CloseFromFileMenu(const std::string& display, plat::Process& program)
    {
        const std::string closing = Xdotool(display, {"key", "--delay", "100", "alt+f", "q"});
        const bool ended = program.Wait(10000);
        if (!ended) {
            program.Terminate();
            program.Wait(plat::kInfiniteWait);
        }
        EXPECT_TRUE(ended) << "the program did not close from its menu " << closing;
        return ended && program.GetExitCode() == 0;
    }

    apptest::Sandbox sandbox;
    std::string books;
};

}  // namespace xvfbtest
