// The real program on a real X server (Xvfb), driven from outside with xdotool: books saved into a
// sandbox for the program to open, the settings of a first start without the last file reopened,
// xdotool run on the display, pictures of the whole display, and the entries the file holds after.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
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

namespace xvfbprogram {

class ProgramOnXvfb : public docfiletest::DocBooks {
protected:
    // A display of 1280 x 800 for the program and this test's pictures; empty (and why) when the
    // machine has no Xvfb or xdotool, or the server cannot start.
    std::string StartDisplay()
    {
        if (!xvfbtest::OnPath("Xvfb") || !xvfbtest::OnPath("xdotool")) {
            skipReason = "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
            return {};
        }
        const std::string display = server.Start("1280x800x24");
        if (display.empty()) {
            skipReason = "Xvfb could not start a display here";
            return {};
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        qtpeer::EnsureApplication();
        return display;
    }
    // The real program on the display with the books; its error output kept when asked.
    plat::ProcessStart Program(const std::string& display, bool keepErrors = false) const
    {
        return plat::ProcessStart{.argv = {(std::filesystem::path(VEDRIN_PROGRAM_DIR) / "vedrin32").string(), books},
                                  .environment = {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}},
                                  .pipeStderr = keepErrors};
    }

    // Saves the document's books as `name` in the sandbox, the journal shown at open.
    void SaveBooks(const std::string& name)
    {
        doc.SetPresentationKind(kind::kJournal);
        const plat::RegKey settings =
            plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
        settings.SetDword("SpecialFlags", 7);
        settings.SetDword("AutoOpenLast", 0);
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

    // The entries of the file once it holds `expected` of them (a save runs in the program), or what
    // it holds after five seconds.
    std::vector<Ecriture> WaitForEntries(std::size_t expected) const
    {
        std::vector<Ecriture> saved = EntriesOnDisk();
        for (int i = 0; i < 50 && saved.size() < expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            saved = EntriesOnDisk();
        }
        return saved;
    }

    // Runs xdotool on the display; answers what it said when it failed. After a search, xdotool aims
    // the run's keys at the window found: a key that opens a window (a dialog) then has its release sent
    // as a synthetic event the server's keyboard never sees, so the key stays down and repeats. Such a
    // key goes in a run without a search, once the window was given the focus in a run of its own.
    static std::string Xdotool(const std::string& display, std::vector<std::string> args)
    {
        const xvfbtest::XdotoolRun run = xvfbtest::RunXdotool(display, std::move(args));
        return run.ok ? std::string() : run.output;
    }

    // A picture of the whole display (or of one window), kept in the test output folder when one is
    // given.
    void Grab(const std::string& name, WId window = 0) const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
        if (output == nullptr || *output == '\0') return;
        std::filesystem::create_directories(output);
        const std::filesystem::path png = std::filesystem::path(output) / name;
        QGuiApplication::primaryScreen()->grabWindow(window).save(QString::fromStdString(png.string()));
    }

    // The colour of a point of the display now, as 0xRRGGBB.
    static unsigned ColourAt(int x, int y)
    {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage();
        return shot.isNull() ? 0xFFFFFFFFu : static_cast<unsigned>(shot.pixel(0, 0)) & 0xFFFFFFu;
    }

    // Whether a rectangle of the display holds anything darker than light grey (text, lines).
    static bool HasInk(int left, int top, int right, int bottom)
    {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, left, top, right - left, bottom - top).toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) return true;
        return false;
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
    xvfbtest::XServer server;
    std::string skipReason;
};

}  // namespace xvfbprogram
