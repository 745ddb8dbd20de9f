/*
 * Prepares each dialog test. SetUp loads the launcher's resources and controls, picks the French
 * texts and sends message boxes and other platform calls to the scripted services. TearDown
 * unhooks them and checks that every scripted answer was used. Environment points the launcher at
 * the fixture's loopback test server, and the Serve helpers set what that server answers for the
 * configuration, the messages page, program files and digests.
 */
#include "netholm/tests/launcher_fixture.h"

#include "netholm/error_box.h"
#include "netholm/launcher_texts.h"
#include "netholm/program_files.h"
#include "netholm/res/netholm_res.h"

namespace netholm::testing {

// The script writes all its arguments to a file named after its own path plus ".ran", so a test
// can see that a copy ran and with which arguments.
const char kMarkingProgram[] = "#!/bin/sh\necho \"$@\" > \"$0.ran\"\n";

void LauncherFixture::SetUp()
{
    InstallLauncherResources();
    RegisterLauncherControls();
    // The served configuration is config-f.txt and the expected texts are French, so the language
    // letter is 'F'.
    SetLanguageLetter('F');
    ui::SetServices(&services_);
    ui::SetMessageBoxCaption(LangText(IDS_APP_NAME));
}

void LauncherFixture::TearDown()
{
    ui::SetServices(nullptr);
    // An answer still queued means a test expected a message box that never appeared.
    EXPECT_EQ(services_.PendingAnswers(), 0u);
}

LauncherEnvironment LauncherFixture::Environment()
{
    LauncherEnvironment environment;
    environment.server.host = "127.0.0.1";
    environment.server.port = server_.Port();
    environment.server.trustedCaFile = TestServer::CaFile();
    environment.hostKind = 2;
    environment.screenDpiY = 96;
    environment.programInFront = [this] { return inFront_; };
    return environment;
}

void LauncherFixture::ServeConfiguration(const std::string& text)
{
    server_.Serve("/Rovanconfig/config-f.txt", {200, text, true});
}

void LauncherFixture::ServeWelcome(const std::string& page, bool announceLength)
{
    server_.Serve("/Rovanconfig/welcome.htm", {200, page, announceLength});
}

void LauncherFixture::ServeProgram(const std::string& downloadPath, const std::string& bytes,
                                   const std::string& digest, bool announceLength)
{
    server_.Serve(downloadPath, {200, bytes, announceLength});
    if (!digest.empty())
        server_.Serve(DigestTarget(downloadPath), {200, digest, true});
}

std::vector<std::string> LauncherFixture::MessageBoxTexts() const
{
    std::vector<std::string> texts;
    for (const ui::ServiceCall& call : services_.Calls())
        if (call.kind == ui::ServiceCall::Kind::MessageBox)
            texts.push_back(call.messageBox.text);
    return texts;
}

}  // namespace netholm::testing
