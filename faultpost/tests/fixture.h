// What the dialog tests share: Faultpost's resources installed, a crash folder with a report and a
// dump, a headless modal driver and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include "faultpost/faultpost_app.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/net/tests/test_server.h"
#include "platform/rc/module.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"

extern "C" const rc::Tables* faultpost_res_tables();

namespace faultpost::test {

class FaultpostFixture : public ::testing::Test {
protected:
    FaultpostFixture() {
        rc::SetProgramModule(*faultpost_res_tables());
        ui::SetServices(&services);
        crash.write("CrashData 1.txt", "Vedrin32 caused an Access Violation\r\nline 2\r\n");
        crash.write("CrashData 1.dmp", "CORVANT-CRASH-DUMP 1\n");
    }
    ~FaultpostFixture() override { ui::SetServices(nullptr); }

    // Nothing listens at the server's port: a send fails quickly with the connection error.
    SendPlace Place() const { return {crash.path(), {"127.0.0.1", plat::net::testing::ClosedPort(), ""}}; }
    // The crash handler's nine fields with the language code `language`.
    std::string Fields(const std::string& language, const std::string& extra = "") const {
        return language + "|00000000|Vedrin32|/opt/vedrin/vedrin32|" + crash.str("CrashData 1.txt") + "|" +
               crash.str("CrashData 1.dmp") + "|" + extra + "|Vedrin 14.2|20,20";
    }
    bool Archived() const { return std::filesystem::exists(crash.path() / "CrashData 1.zip"); }

    quessa::test::TempDir crash;
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

}  // namespace faultpost::test
