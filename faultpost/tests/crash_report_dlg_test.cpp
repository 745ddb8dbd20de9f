// The report dialog run headless: its texts in each language, cancel leaving the report alone, a send
// with its description and message, and the report viewer.
#include <gtest/gtest.h>

#include "faultpost/crash_report_dlg.h"
#include "faultpost/link_control.h"
#include "faultpost/res/resource.h"
#include "faultpost/tests/fixture.h"
#include "faultpost/zip_archive.h"
#include "platform/ui/edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/static_button.h"

#include <unzip.h>

namespace faultpost::test {
namespace {

// The bytes of one entry of an archive; empty when it is missing.
std::string EntryBytes(const std::filesystem::path& archive, const std::string& name) {
    // The 1 passed to unzLocateFile asks for a case-sensitive name match. A null handle or a
    // missing entry leaves the bytes empty.
    unzFile zip = unzOpen64(archive.string().c_str());
    std::string bytes;
    if (zip && unzLocateFile(zip, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        // unzReadCurrentFile returns the count read, 0 at the end and a negative value on error.
        // The loop stops on either of the last two.
        for (int n; (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        unzCloseCurrentFile(zip);
    }
    // The archive is closed only if it was opened.
    if (zip)
        unzClose(zip);
    return bytes;
}

using ReportDialog = FaultpostFixture;

// "it" is not a known code, so it gets the French texts like "FRA". "de" and "Deu" both give
// German.
TEST_F(ReportDialog, TextsFollowTheLanguageCode) {
    struct Case {
        const char* code;
        const char* headlineStart;
        const char* send;
        const char* cancel;
        const char* phone;
        const char* link;
    } cases[] = {
        {"FRA", "Le logiciel Vedrin32 a rencontr\xE9 un probl\xE8me", "Envoyer le rapport d'erreur", "Ne pas envoyer",
         "T\xE9l\xE9phone :", "Afficher le rapport d'erreur"},
        {"de", "In der Software Vedrin32 ist ein Problem", "Bericht jetzt senden", "Nicht senden", "Telefon:",
         "Fehlerbericht zeigen"},
        {"Deu", "In der Software Vedrin32 ist ein Problem", "Bericht jetzt senden", "Nicht senden", "Telefon:",
         "Fehlerbericht zeigen"},
        {"eng", "Vedrin32 a has encountered a problem", "Send Error Report", "Don't send", "Phone:", "Show Error Report"},
        {"it", "Le logiciel Vedrin32 a rencontr\xE9 un probl\xE8me", "Envoyer le rapport d'erreur", "Ne pas envoyer",
         "T\xE9l\xE9phone :", "Afficher le rapport d'erreur"},
    };
    for (const Case& c : cases) {
        driver.Expect([&c](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Vedrin32");
            // rfind with position 0 can only match at the start, so a result of 0 means the
            // headline begins with the expected text.
            EXPECT_EQ(d.GetDlgItemText(IDC_HEADLINE).rfind(c.headlineStart, 0), 0u) << c.code << ": " << d.GetDlgItemText(IDC_HEADLINE);
            EXPECT_EQ(d.GetDlgItem(IDC_HEADLINE)->GetFont().weight, 700);
            EXPECT_EQ(d.GetDlgItemText(ui::IDOK), c.send) << c.code;
            EXPECT_EQ(d.GetDlgItemText(ui::IDCANCEL), c.cancel) << c.code;
            EXPECT_EQ(d.GetDlgItemText(IDC_PHONE_LABEL), c.phone) << c.code;
            EXPECT_EQ(d.Item<CLinkControl>(IDC_SHOW_REPORT)->ShownText(), c.link) << c.code;
            // Escape closes the dialog so that the next case can start.
            d.UserKey(ui::VK_ESCAPE);
        });
        CFaultpostApp app;
        app.InitInstance(Fields(c.code), Place());
    }
    // Every script was used, so every language opened its dialog.
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

TEST_F(ReportDialog, CancelNeverPacksOrSendsEvenWithSendAlways) {
    // These are the three ways to dismiss the dialog: the Cancel button, the Escape key and the
    // window's close box.
    const std::function<void(ui::Dialog&)> ways[] = {
        [](ui::Dialog& d) { d.GetButton(ui::IDCANCEL)->UserClick(); },
        [](ui::Dialog& d) { d.UserKey(ui::VK_ESCAPE); },
        [](ui::Dialog& d) { d.UserClose(); },
    };
    for (const auto& way : ways) {
        driver.Expect(way);
        CFaultpostApp app;
        // SENDALWAYS is set, yet cancelling must still pack nothing.
        app.InitInstance(Fields("FRA", "SENDALWAYS"), Place());
    }
    EXPECT_FALSE(Archived());
    EXPECT_TRUE(std::filesystem::exists(crash.path() / "CrashData 1.txt"));
    EXPECT_TRUE(std::filesystem::exists(crash.path() / "CrashData 1.dmp"));
    EXPECT_FALSE(std::filesystem::exists(crash.path() / "body.txt"));
    // No service call means that not even a message box was shown.
    EXPECT_TRUE(services.Calls().empty());
}

TEST_F(ReportDialog, SendPacksTheDescriptionWithContactLinesAndTellsTheFailure) {
    struct Case {
        const char* code;
        const char* description;
        const char* name;
        const char* expectedDescription;
        const char* message;
    } cases[] = {
        {"FRA", "", "", "\n\nName: \nMail: \nTel: ",
         "Le rapport n'a pas pu \xEAtre transmis \xE0 cause d'un probl\xE8me technique.\n\nCode d'erreur: 12029"},
        {"DEU", "Beim Drucken", "Anna", "Beim Drucken\n\nName: Anna\nMail: \nTel: ",
         "Der Fehlerbericht konnte nicht \xFC" "bermittelt werden.\n\nFehlercode: 12029"},
    };
    for (const Case& c : cases) {
        // Each case starts without an archive and writes the report and dump again, since the
        // previous case's pack removed them.
        std::filesystem::remove(crash.path() / "CrashData 1.zip");
        crash.write("CrashData 1.txt", "report line\r\n");
        crash.write("CrashData 1.dmp", "dump");
        driver.Expect([&c](ui::Dialog& d) {
            // The typed description gets the contact lines appended. For example, "Beim Drucken"
            // with the name "Anna" gives "Beim Drucken\n\nName: Anna\nMail: \nTel: ", and an empty
            // description still gets the lines.
            d.GetEdit(IDC_DESCRIPTION)->UserType(c.description);
            d.GetEdit(IDC_NAME)->UserType(c.name);
            d.GetButton(ui::IDOK)->UserClick();
        });
        services.AnswerMessageBox(ui::IDOK);
        CFaultpostApp app;
        app.InitInstance(Fields(c.code), Place());
        // The description is packed under "Desc_" followed by the report's file name.
        EXPECT_EQ(EntryBytes(crash.path() / "CrashData 1.zip", "Desc_CrashData 1.txt"), c.expectedDescription) << c.code;
        ASSERT_FALSE(services.Calls().empty());
        // The last service call is the message box that tells of the failed upload, with its error
        // code, in the case's language.
        const ui::MessageBoxRequest& box = services.Calls().back().messageBox;
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, "Vedrin32");
        EXPECT_EQ(box.type, ui::MB_OK | ui::MB_ICONINFORMATION);
    }
}

TEST_F(ReportDialog, DescriptionStopsAtFourThousandCharacters) {
    driver.Expect([](ui::Dialog& d) {
        // 4005 characters are typed but only 4000 are kept, so the field enforces its own limit.
        d.GetEdit(IDC_DESCRIPTION)->UserType(std::string(4005, 'a'));
        EXPECT_EQ(d.GetDlgItemText(IDC_DESCRIPTION).size(), 4000u);
        d.UserClose();
    });
    CFaultpostApp app;
    app.InitInstance(Fields("FRA"), Place());
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

// A mouse down and up at the same point inside the link open the viewer. The viewer is modal, so
// its script, the second expectation, runs within the mouse-up, and the report dialog closes only
// afterwards.
TEST_F(ReportDialog, LinkShowsTheReportInItsLanguage) {
    struct Case {
        const char* code;
        const char* title;
        const char* close;
        bool removeReport;
        const char* text;
    } cases[] = {
        {"FRA", "Vedrin32 - Rapport d'erreur", "Fermer", false, "Vedrin32 caused an Access Violation\r\nline 2\r\n"},
        {"DEU", "Vedrin32 - Fehlerbericht", "Schliessen", false, "Vedrin32 caused an Access Violation\r\nline 2\r\n"},
        {"ENG", "Vedrin32 - Error Report", "Close", true, ""},
    };
    for (const Case& c : cases) {
        // With the report removed, the viewer's field is expected to stay empty.
        if (c.removeReport)
            std::filesystem::remove(crash.path() / "CrashData 1.txt");
        driver.Expect([](ui::Dialog& d) {
            d.Item<CLinkControl>(IDC_SHOW_REPORT)->UserMouseDown({2, 2});
            d.Item<CLinkControl>(IDC_SHOW_REPORT)->UserMouseUp({2, 2});
            d.UserClose();
        });
        driver.Expect([&c](ui::Dialog& viewer) {
            EXPECT_EQ(viewer.GetWindowText(), c.title);
            EXPECT_EQ(viewer.GetDlgItemText(ui::IDCANCEL), c.close);
            EXPECT_EQ(viewer.GetDlgItemText(IDC_DESCRIPTION), c.text);
            EXPECT_EQ(viewer.GetDlgItem(IDC_DESCRIPTION)->GetFont().face, "Courier New");
            viewer.GetButton(ui::IDCANCEL)->UserClick();
        });
        CFaultpostApp app;
        app.InitInstance(Fields(c.code), Place());
    }
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

}  // namespace
}  // namespace faultpost::test
