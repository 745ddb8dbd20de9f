#include "vizadu/app/app_commands.h"

#include <cstdio>
#include <memory>

#include "libquessa/help_service.h"
#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "platform/ui/print.h"
#include "platform/ui/services.h"
#include "vizadu/app/tip_dialog.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/ui/about_dialog.h"

namespace vapp {

namespace {

// The main window's resource, whose topic the help keys show.
constexpr int kMainWindowResource = 2;

// What the maker's pages are told of the installation.
constexpr char kInstallationIdentification[] = "VDQ Linux";

void TrimLastBlank(std::string& version)
{
    if (!version.empty() && version.back() == ' ') version.pop_back();
}

// Disables the item and takes it out of its menu when `remove`; enabled otherwise.
void RemoveItem(ui::CmdUI& ui, bool remove)
{
    ui.Enable(!remove);
    if (remove) ui.RemoveItem();
}

}  // namespace

std::string PercentEncoded(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string UpdatePageAddress(const std::string& base, const std::string& identification, std::string version)
{
    TrimLastBlank(version);
    return base + PercentEncoded(identification) + PercentEncoded(version);
}

std::string QuestionPageAddress(const std::string& format, const std::string& identification, std::string version)
{
    TrimLastBlank(version);
    const std::string values[] = {PercentEncoded(identification), PercentEncoded(version)};
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%s") == 0 && next < std::size(values)) {
            out += values[next++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void RunPrintSetup(ui::Window* owner)
{
    TraceMessage("%s\n", "OnFilePrintSetup");
    ui::PrintServices& printer = ui::CurrentPrintServices();
    const bool landscape = printer.DefaultSetup().landscape;
    printer.PageSetupDialog(owner, printer.DefaultSetup());
    if (printer.DefaultSetup().landscape != landscape)
        ui::AfxMessageBox(rc::LoadString(IDS_ORIENTATION_IN_PAGE_SETUP), ui::MB_OK | ui::MB_ICONINFORMATION);
}

void RegisterAppCommands(ui::CmdTarget& app, AppCommandHost host)
{
    auto shared = std::make_shared<AppCommandHost>(std::move(host));
    app.OnCommand(ID_FILE_PRINT_SETUP, [shared] { RunPrintSetup(shared->owner()); });
    // The help menu's topics, and the help keys: F1 the contents, Shift+F1 and Help the main window's
    // topic (a window under the mouse is not asked for its own).
    for (const int id : {ID_NOUVEAUTES, ID_UTILISER_AIDE})
        app.OnCommand(id, [shared, id] { shared->showHelp(kCommandHelpBase + id, Windows::HELP_CONTEXT); });
    for (const int id : {ID_HELP_INDEX, ID_DEFAULT_HELP})
        app.OnCommand(id, [shared] { shared->showHelp(0, Windows::HELP_FINDER); });
    for (const int id : {static_cast<int>(rc::ID_HELP), ID_CONTEXT_HELP, ID_HELP_USING})
        app.OnCommand(id, [shared] { shared->showHelp(kResourceHelpBase + kMainWindowResource, Windows::HELP_CONTEXT); });
    // How to use the help is told in French only; the item goes, it is not greyed.
    app.OnUpdateCommandUI(ID_UTILISER_AIDE, [shared](ui::CmdUI& ui) {
        if (shared->uiLanguage() != "FRA") ui.RemoveItem();
    });
    app.OnCommand(ID_TIP_OF_THE_DAY, [shared] {
        CTipDlg dialog(shared->tipFile(), ProfileSection(plat::Hive::CurrentUser, shared->tipSection()), shared->owner());
        dialog.DoModal();
    });
    app.OnUpdateCommandUI(ID_TIP_OF_THE_DAY, [shared](ui::CmdUI& ui) {
        RemoveItem(ui, !IsTipFileAvailable(shared->tipFile()));
    });
    app.OnCommand(ID_APP_ABOUT, [shared] {
        vizui::CAboutDlg dialog(shared->owner());
        dialog.DoModal();
    });
    app.OnCommand(ID_WEB_SITE, [shared] { shared->openAddress(rc::LoadString(IDS_URL_WEB_SITE)); });
    app.OnUpdateCommandUI(ID_WEB_SITE, [](ui::CmdUI& ui) { ui.Enable(true); });
    app.OnCommand(ID_MANUELS_AIDE_LIGNE, [shared] { shared->openAddress(rc::LoadString(IDS_URL_ONLINE_MANUALS)); });
    app.OnCommand(ID_APP_UPDATE, [shared] {
        shared->openAddress(UpdatePageAddress(rc::LoadString(IDS_URL_UPDATE_PAGE), kInstallationIdentification,
                                              vizui::GetVersionString()));
    });
    app.OnCommand(ID_POSER_QUESTION, [shared] {
        shared->openAddress(QuestionPageAddress(rc::LoadString(IDS_URL_QUESTION_PAGE), kInstallationIdentification,
                                                vizui::GetVersionString()));
    });
    // The maker's pages exist in French only; the update page is the suite's in QM mode.
    for (const int id : {ID_MANUELS_AIDE_LIGNE, ID_POSER_QUESTION})
        app.OnUpdateCommandUI(id, [shared](ui::CmdUI& ui) { RemoveItem(ui, shared->uiLanguage() != "FRA"); });
    app.OnUpdateCommandUI(ID_APP_UPDATE, [shared](ui::CmdUI& ui) { RemoveItem(ui, shared->qmMode()); });
    // The suite makes and opens the books in QM mode: no new books, no opening of another file.
    for (const int id : {static_cast<int>(rc::ID_FILE_NEW), static_cast<int>(rc::ID_FILE_OPEN), ID_OUVRIR_SOS})
        app.OnUpdateCommandUI(id, [shared](ui::CmdUI& ui) { RemoveItem(ui, shared->qmMode()); });
}

}  // namespace vapp
