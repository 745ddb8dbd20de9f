// What the launcher's dialog tests share: a private folder, the test server on the loopback with a
// configuration, a messages page and program files, scripted message boxes and the launcher's resources.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "netholm/launcher_dialog.h"
#include "netholm/tests/test_folder.h"
#include "platform/net/tests/test_server.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"

namespace netholm::testing {

using plat::net::testing::TestServer;

// A program that leaves a mark beside itself when it runs: "<file>.ran" holding its arguments.
extern const char kMarkingProgram[];

class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    LauncherEnvironment Environment();
    // Serves the French configuration of a launcher not under Wine, without DEBUG.
    void ServeConfiguration(const std::string& text);
    // Serves "Rovanconfig/welcome.htm".
    void ServeWelcome(const std::string& page, bool announceLength = true);
    // Serves a program file and, unless `digest` is empty, its published digest.
    void ServeProgram(const std::string& downloadPath, const std::string& bytes, const std::string& digest,
                      bool announceLength = true);
    // The message boxes shown so far, by text.
    std::vector<std::string> MessageBoxTexts() const;

    TestFolder folder_;
    TestServer server_;
    ui::ScriptedServices services_;
    bool inFront_ = true;
};

}  // namespace netholm::testing
