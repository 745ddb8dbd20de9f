/*
 * Starts real child processes through Diagnostics to check pipe redirection, exit codes, a
 * zero-timeout wait and a failed start. With the flags used in the second test, the error stream
 * gets no pipe of its own. Loader::GetInstance is the same object as StandardLoader::GetInstance,
 * and it reports no runtime path.
 */
#include "libquessa/process.h"

#include <gtest/gtest.h>

namespace {

TEST(Process, RedirectsReadsAndWaits) {
    // The shell copies stdin to stdout until CloseInput gives it end of file, so ReadAllOutput
    // only completes after the input side is closed.
    Diagnostics::ProcessStartInfo start{"/bin/sh", "-c \"cat; echo done; echo oops >&2; exit 3\"", true, true, true, false};
    auto child = Diagnostics::Loader::GetInstance().Start(start);
    ASSERT_TRUE(child->HasInput() && child->HasOutput() && child->HasError());
    child->WriteInput("line one\n");
    child->CloseInput();
    EXPECT_EQ(child->ReadAllOutput(), "line one\ndone\n");
    EXPECT_EQ(child->ReadError(255), "oops\n");
    EXPECT_TRUE(child->Wait(plat::kInfiniteWait));
    EXPECT_EQ(child->GetExitCode(), 3u);
}

TEST(Process, ErrorAloneMakesNoPipeAndRunningChildIsStillActive) {
    Diagnostics::ProcessStartInfo start{"/bin/sleep", "5", false, false, true, true};
    Diagnostics::Process child(start);
    EXPECT_FALSE(child.HasError());
    // A zero timeout returns false while sleep still runs, and until it ends the exit code reads
    // as kStillActive.
    EXPECT_FALSE(child.Wait(0));
    EXPECT_EQ(child.GetExitCode(), plat::kStillActive);
    EXPECT_EQ(Diagnostics::Loader::GetInstance().GetRuntimePath(), nullptr);
    EXPECT_EQ(&Diagnostics::Loader::GetInstance(), &Diagnostics::StandardLoader::GetInstance());
}

TEST(Process, MissingProgramRaisesCreateProcessFailed) {
    try {
        Diagnostics::Process child("/no/such/program", "", true);
        ADD_FAILURE() << "started";
    } catch (const Diagnostics::ProcessException& e) {
        // A program that cannot be started throws ProcessException from the constructor instead of
        // giving an object.
        EXPECT_EQ(e.Message(), "Create process failed");
    }
    EXPECT_EQ(System::Module().GetPath(), std::filesystem::read_symlink("/proc/self/exe").string());
}

}  // namespace
