/*
 * Joins the command-line arguments back into one text and splits it at "|" into the report's
 * fields. It fills the report dialog from these fields and shows it. CrashReportServer gives the
 * endpoint that the dialog's send posts to.
 */
#include "faultpost/faultpost_app.h"

#include "faultpost/crash_report_dlg.h"
#include "faultpost/split_list.h"
#include "platform/base/registry.h"
#include "platform/ui/services.h"

std::string CFaultpostApp::CommandText(const std::vector<std::string>& arguments) {
    std::string text;
    // Arguments "DEU|0|My" and "App|..." join to "DEU|0|My App|...", so a field that the shell
    // split at a blank is whole again.
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

bool CFaultpostApp::InitInstance(const std::string& commandText, const SendPlace& place) {
    SplitList fields;
    fields.Split(commandText, "|");
    if (fields.size() < 6 || fields.size() > 9)
        return false;
    // Padding to 9 with empty fields lets indexes 6 to 8 be read when only 6 fields came.
    fields.resize(9);
    CCrashReportDlg dialog(place);
    dialog.m_strLanguage = fields[0];
    dialog.m_strOwnerWindow = fields[1];
    dialog.m_strSoftware = fields[2];
    dialog.m_strProgram = fields[3];
    dialog.m_strReportFile = fields[4];
    dialog.m_strDumpFile = fields[5];
    // The seventh field is either the SENDALWAYS flag or the extra file's name, never both.
    if (fields[6] == "SENDALWAYS")
        dialog.m_bSendAlways = 1;
    else
        dialog.m_strExtraFile = fields[6];
    dialog.m_strSubject = fields[7];
    dialog.m_strLineCounts = fields[8];
    ui::SetMessageBoxCaption(fields[2]);
    dialog.DoModal();
    return false;
}

HttpsEndpoint CrashReportServer() {
    HttpsEndpoint server;
    server.host = "crashreports.corvant.ch";
    try {
        // A value read before a failing read keeps what was read; the catch leaves every later
        // value at its default.
        const plat::RegKey key = plat::Registry::Open(plat::Hive::LocalMachine, "Software\\Corvant\\Faultpost");
        server.host = key.GetString("CrashReportServerHost", server.host);
        server.port = static_cast<unsigned short>(key.GetDword("CrashReportServerPort", 443));
        server.trustFile = key.GetString("CrashReportTrustFile");
    } catch (const plat::RegistryError&) {
        // An unreadable store leaves the maker's server.
    }
    return server;
}
