// An attached file edited in another program: the watcher sees the end of the editing when that
// program closes the file (a real child that keeps running afterwards), not before; a file held by a
// program not started here counts as open too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/base/process.h"
#include "vizadu/lifecycle/external_edit_watcher.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"

namespace {

using namespace std::chrono_literals;

class ExternalEdit : public LifecycleFolder {
protected:
    void TearDown() override
    {
        for (auto& child : children)
            if (child->GetExitCode() == plat::kStillActive) child->Terminate();
        children.clear();
        LifecycleFolder::TearDown();
    }
    // A program that opens the file, writes to it, holds it until its input ends, then closes it and
    // keeps running.
    static std::unique_ptr<plat::Process> Editor(const std::filesystem::path& file)
    {
        plat::ProcessStart start;
        start.argv = {"/bin/sh", "-c",
                      "exec 3>>\"$1\"; echo edited >&3; read x; exec 3>&-; echo closed > \"$1.closed\"; exec sleep 30",
                      "editor", file.string()};
        start.pipeStdin = true;
        return std::make_unique<plat::Process>(start);
    }
    std::vector<std::unique_ptr<plat::Process>> children;
};

TEST_F(ExternalEdit, TheEndOfEditingIsSeenWhenTheProgramClosesTheFile)
{
    const auto file = Path("Offre.docx");
    Put(file, "v1\n");
    std::mutex m;
    std::condition_variable done;
    std::vector<std::string> ended;
    bool closedBeforeNotice = false;
    lifecycle::CExternalEditWatcher watcher(
        [&](const std::filesystem::path& path) {
            children.push_back(Editor(path));
            return true;
        },
        5000ms);
    watcher.SetNotified([&](const std::string& name) {
        const std::lock_guard<std::mutex> guard(m);
        closedBeforeNotice = std::filesystem::exists(Path("Offre.docx.closed"));
        ended.push_back(name);
        done.notify_all();
    });
    ASSERT_TRUE(watcher.StartEdit(file, "Offre.docx"));
    EXPECT_TRUE(watcher.IsOpen(file));
    EXPECT_EQ(watcher.OpenNames(), std::vector<std::string>{"Offre.docx"});
    std::this_thread::sleep_for(600ms);  // the editor holds the file over several watcher passes
    {
        const std::lock_guard<std::mutex> guard(m);
        EXPECT_TRUE(ended.empty());
    }
    children.front()->CloseStdin();  // the user closes the document in the editor
    {
        std::unique_lock<std::mutex> guard(m);
        ASSERT_TRUE(done.wait_for(guard, 8s, [&] { return !ended.empty(); }));
    }
    EXPECT_EQ(ended, std::vector<std::string>{"Offre.docx"});
    EXPECT_TRUE(closedBeforeNotice);
    EXPECT_EQ(children.front()->GetExitCode(), plat::kStillActive);  // the close counted, not the exit
    EXPECT_EQ(Get(file), "v1\nedited\n");
    EXPECT_FALSE(watcher.IsOpen(file));
    EXPECT_TRUE(watcher.OpenNames().empty());
    watcher.Stop();
}

TEST_F(ExternalEdit, ExtensionsProgramsThatCannotStartAndFilesHeldElsewhere)
{
    EXPECT_TRUE(lifecycle::IsWatchedExtension("a.DOCX"));
    EXPECT_TRUE(lifecycle::IsWatchedExtension("a.xlsm"));
    EXPECT_FALSE(lifecycle::IsWatchedExtension("a.pdf"));

    const auto file = Path("Liste.txt");
    Put(file, "x");
    lifecycle::CExternalEditWatcher refused([](const std::filesystem::path&) { return false; });
    EXPECT_FALSE(refused.StartEdit(file, "Liste.txt"));
    EXPECT_TRUE(refused.OpenNames().empty());

    EXPECT_FALSE(lifecycle::IsOpenByAnotherProcess(file));
    children.push_back(Editor(file));
    bool held = false;
    for (int i = 0; i < 100 && !held; ++i) {
        held = refused.IsOpen(file);
        if (!held) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(held);
}

}  // namespace
