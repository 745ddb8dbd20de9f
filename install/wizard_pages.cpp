// The page drivers of the wizard.
#include "install/wizard_pages.h"

#include "install/background_frame.h"
#include "install/background_window.h"
#include "install/end_pages.h"
#include "install/entry_pages.h"
#include "install/install_app.h"
#include "install/install_files.h"
#include "install/language_page.h"
#include "install/licence_page.h"
#include "install/placeholders.h"
#include "install/progress_page.h"
#include "install/removed_files_page.h"
#include "install/system_folders.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Answers an empty string when the section has no lines, so callers can test the result with
// empty().
std::string FirstLine(const InstallApp& app, const char* section)
{
    const auto& lines = app.script.List(section);
    return lines.empty() ? std::string() : lines[0];
}

// A page is shown unless the run is passive, which takes every page as accepted.
int Show(InstallApp& app, ui::Dialog& page)
{
    // In a passive run the page window is never created and kPageNext is answered; drivers that
    // call DoModal directly test passive themselves.
    return app.passive ? kPageNext : page.DoModal();
}

// The reinstall question of a previous installation of the same or a newer version.
bool ConfirmReinstall(InstallApp& app)
{
    // reinstallConfirmed makes the question come up at most once per run, e.g. when the update
    // page is shown again after "< Précédent".
    if (app.reinstallConfirmed || app.unattended)
        return true;
    const std::string installed = StripVersionWord(app.previousVersion);
    const std::string package = StripVersionWord(app.script.Text("[VERSION]"));
    // A missing version on either side means nothing to compare, so the installation goes on
    // without a question.
    if (installed.empty() || package.empty())
        return true;
    const int difference = CompareVersions(installed, package);
    // A negative difference goes on silently; a positive one selects message 41043 and zero
    // selects 41044, both filled with the two versions.
    if (difference < 0)
        return true;
    const unsigned id = difference > 0 ? 41043 : 41044;
    // No is the default button; any answer but Yes answers false and leaves reinstallConfirmed
    // unset, so the question comes up again next time.
    if (app.MessageBox(app.FormatString(id, {installed, package}), ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) !=
        ui::IDYES)
        return false;
    app.reinstallConfirmed = true;
    return true;
}

}  // namespace

bool IsAcceptableDestination(const std::string& folder)
{
    // The size test runs first, so folder[0] is always in range: "/opt" (4 characters) passes,
    // "/op" does not.
    return folder.size() > 3 && folder[0] == '/';
}

WizardPages::WizardPages(BackgroundWindow* background) : background_(background) {}

WizardPages::~WizardPages()
{
    // The frame is destroyed only when its window exists; BeginWizard may have made the object
    // without a window.
    if (frame_ && frame_->IsCreated())
        frame_->DestroyWindow();
}

char WizardPages::ChooseLanguage(InstallApp& app, char defaultLetter)
{
    LanguagePage page(app, app.script.List("[LANGUAGELIST]"), defaultLetter, SystemPrimaryLanguage());
    // The result of DoModal is not used: the letter is read from the page however it was closed.
    page.DoModal();
    return page.Letter();
}

void WizardPages::BeginWizard(InstallApp& app)
{
    const std::string title = DisplayText(app.Expand(app.script.Text("[TITLE]")));
    SetWizardCaption(title);
    // The [IMAGE] number goes through SelectPageImage, so a value outside 0..4 falls back to its
    // default picture.
    SelectPageImage(app.script.Number("[IMAGE]"));
    // The caption and the picture are set even when no background window is used.
    if (!background_ || app.noBackground)
        return;
    background_->Prepare(app, title);
    // The frame is created once; a later BeginWizard only prepares the background again.
    if (!frame_) {
        frame_ = std::make_unique<BackgroundFrame>(*background_);
        frame_->Create();
    }
}

int WizardPages::ShowPage(InstallApp& app, PageKind kind, bool first)
{
    switch (kind) {
    case PageKind::Update: return ShowUpdatePage(app, first);
    case PageKind::Licence: return ShowLicencePage(app, first);
    case PageKind::Folders: return ShowFolderPage(app, first);
    case PageKind::WorkingFolder: return ShowWorkingFolderPage(app, first);
    default: return kPageNext;
    }
}

int WizardPages::ShowUpdatePage(InstallApp& app, bool first)
{
    // Update packages and add-ons never show this page.
    if (app.script.updatePackage || app.IsAddon())
        return kPageNext;
    if (!update_)
        update_ = std::make_unique<UpdatePage>(app);
    // These fields are set again on every showing, since the page object is kept for the whole
    // wizard.
    update_->version = app.previousVersion;
    update_->productName = DisplayText(app.script.Text("[SOFTNAME]"));
    update_->folder = app.destination;
    update_->firstPage = first;
    // The page calls this to ask the reinstall question; a false answer keeps the user on the
    // page.
    update_->reinstallCheck = [&app] { return ConfirmReinstall(app); };
    const int result = Show(app, *update_);
    if (result != kPageNext)
        return result;
    // A destination on a network path asks one more Yes/No question (No by default); anything but
    // Yes quits.
    if (IsNetworkPath(app.destination) &&
        app.MessageBox(app.FormatString(41073, {app.destination}), ui::MB_YESNO | ui::MB_DEFBUTTON2) != ui::IDYES)
        return kPageQuit;
    // Set only once the page is accepted; ShowFolderPage then picks the update-folder page and
    // ShowWorkingFolderPage skips its page.
    app.previousFound = true;
    return kPageNext;
}

int WizardPages::ShowLicencePage(InstallApp& app, bool first)
{
    if (app.unattended)
        return kPageNext;
    if (!licence_)
        licence_ = std::make_unique<LicencePage>(app, app.script.List("[LICENSETEXT]"));
    licence_->firstPage = first;
    return Show(app, *licence_);
}

int WizardPages::ShowFolderPage(InstallApp& app, bool first)
{
    if (!FolderStepShowsPage(app))
        return kPageNext;
    return app.previousFound ? ShowUpdateFolderPage(app, first) : ShowDestinationPage(app, first);
}

int WizardPages::ShowDestinationPage(InstallApp& app, bool first)
{
    if (!destination_)
        destination_ = std::make_unique<DestinationPage>(app);
    DestinationPage& page = *destination_;
    const std::string defaultFolder = NativeSeparators(app.script.Text("[DEFAULTDIR]"));
    // Filled only when empty, so a folder the user typed survives a second showing; the default is
    // [DEFAULTDIR] with native separators, else the program files folder.
    if (page.destDir.empty())
        page.destDir = defaultFolder.empty() ? app.folders.programFiles : defaultFolder;
    page.subdirName = defaultFolder;
    page.defaultDir = defaultFolder;
    page.prompt = DisplayText(FirstLine(app, "[INSTALLDIRTEXT]"));
    page.firstPage = first;
    // A refused folder switches unattended off, so the next pass shows the page; a passive run
    // cannot correct it and quits.
    while (true) {
        std::string folder;
        if (app.unattended) {
            // The answer file's dstPath wins over the page's folder; after a refusal the page
            // shows page.destDir, not the refused answer.
            folder = app.answers.dstPath.empty() ? page.destDir : app.answers.dstPath;
            if (!ValidateInstallFolder(app, folder, false)) {
                app.unattended = false;
                continue;
            }
        } else if (app.passive) {
            folder = page.destDir;
            if (!ValidateInstallFolder(app, folder, false))
                return kPageQuit;  // nobody can correct the folder in a passive run
        } else {
            const int result = page.DoModal();
            if (result != kPageNext)
                return result;
            folder = page.destDir;
        }
        // This rule is checked after ValidateInstallFolder in every mode, and on a dialog result
        // too.
        if (!IsAcceptableDestination(folder)) {
            app.MessageBox(app.FormatString(41006, {folder}), ui::MB_OK);
            if (app.passive)
                return kPageQuit;
            app.unattended = false;
            continue;
        }
        app.destination = StripTrailingBackslash(folder);
        return kPageNext;
    }
}

int WizardPages::ShowUpdateFolderPage(InstallApp& app, bool first)
{
    // An unattended run keeps the working folder it already has.
    if (app.unattended)
        return kPageNext;
    if (!updateFolder_)
        updateFolder_ = std::make_unique<UpdateFolderPage>(app);
    UpdateFolderPage& page = *updateFolder_;
    if (page.workDir.empty())
        page.workDir = NativeSeparators(StripTrailingBackslash(app.workingFolder));
    page.browseTitle = FirstLine(app, "[WORKINGDIRTEXT]");
    page.firstPage = first;
    const int result = Show(app, page);
    if (result != kPageNext)
        return result;
    // Kept with a trailing separator added, while the page shows it without one.
    app.workingFolder = EnsureTrailingBackslash(page.workDir);
    return kPageNext;
}

int WizardPages::ShowWorkingFolderPage(InstallApp& app, bool first)
{
    // Skipped for an update, when there is no working folder, or when the script has
    // [EXTENSIONONLY] lines.
    if (app.previousFound || app.workingFolder.empty() || app.script.HasLines("[EXTENSIONONLY]"))
        return kPageNext;
    if (!working_)
        working_ = std::make_unique<WorkingFolderPage>(app);
    WorkingFolderPage& page = *working_;
    page.workPrompt = FirstLine(app, "[WORKINGDIRTEXT]");
    page.programPrompt = DisplayText(FirstLine(app, "[INSTALLDIRTEXT]"));
    page.programDirText = app.destination;
    if (page.workDir.empty())
        page.workDir = NativeSeparators(StripTrailingBackslash(app.workingFolder));
    page.firstPage = first;
    while (true) {
        if (app.unattended) {
            // An empty docPath keeps the folder the page already holds.
            if (!app.answers.docPath.empty())
                page.workDir = app.answers.docPath;
        } else {
            // In a passive run Show answers kPageNext, so the page's current folder is checked
            // without showing it.
            const int result = Show(app, page);
            if (result != kPageNext)
                return result;
        }
        const int check = CheckOrCreateFolder(page.workDir);
        // 0 and 1 accept the folder; 2 selects message 41030, 3 selects 41031, and any other
        // value, e.g. 5, selects 41006.
        if (check == 0 || check == 1) {
            app.workingFolder = EnsureTrailingBackslash(page.workDir);
            return kPageNext;
        }
        const unsigned id = check == 2 ? 41030 : check == 3 ? 41031 : 41006;
        app.MessageBox(app.FormatString(id, {page.workDir}), ui::MB_OK);
        if (app.passive)
            return kPageQuit;  // nobody can correct the folder in a passive run
        app.unattended = false;
    }
}

void WizardPages::BeginCopy(InstallApp& app)
{
    if (!progress_)
        progress_ = std::make_unique<ProgressPage>(app);
    progress_->caption = WizardCaption();
    // onMove is set only when a background window exists.
    if (background_)
        progress_->onMove = [this](int percent) { background_->ShowProgress(percent); };
    // When the window cannot be created, app.progress and app.progressText are left as they were,
    // so the copy runs without this page.
    if (!progress_->CreateModeless())
        return;
    // These lambdas capture this; EndCopy clears them before it destroys the window, so no call
    // reaches a destroyed page.
    app.progress = [this](int percent) { progress_->SetProgress(percent); };
    app.progressText = [this](const std::string& text) { progress_->SetStatusText(text); };
}

void WizardPages::EndCopy(InstallApp& app)
{
    app.progress = nullptr;
    app.progressText = nullptr;
    if (progress_ && progress_->IsCreated())
        progress_->DestroyWindow();
    if (background_)
        background_->ShowProgress(-1);
}

void WizardPages::ShowFinalPage(InstallApp& app)
{
    if (app.IsNetwork()) {
        // A copy of the lines, so each can be expanded in place.
        std::vector<std::string> lines = app.script.List("[FINALTEXTNET]");
        for (std::string& line : lines)
            line = app.Expand(line);
        NetworkSuccessPage page(app, lines);
        // A passive run builds the page but never shows it.
        if (!app.passive)
            page.DoModal();
        return;
    }
    const auto& success = app.script.List("[SUCCESSTEXT]");
    const std::string text0 = success.empty() ? std::string() : app.Expand(success[0]);
    const std::string text1 = success.size() > 1 ? app.Expand(success[1]) : std::string();
    if (app.script.HasLines("[EXTENSIONONLY]") || app.script.Flag("[EXTENSION]")) {
        ExtensionsSuccessPage page(app);
        page.text0 = text0;
        // Two line breaks are appended only to a non-empty text, e.g. "Done" becomes
        // "Done\r\n\r\n".
        page.text1 = text1.empty() ? text1 : text1 + "\r\n\r\n";
        if (!app.unattended && !app.passive)
            page.DoModal();
        return;
    }
    const auto& launch = app.script.List("[AUTOLAUNCH]");
    SuccessPage page(app, launch);
    page.text0 = text0;
    page.text1 = text1;
    // The first line of [DESKTOPICON] is preferred; [ICONSDESKTOP] is used when it is empty.
    page.desktopCaption = !FirstLine(app, "[DESKTOPICON]").empty() ? FirstLine(app, "[DESKTOPICON]")
                                                                    : FirstLine(app, "[ICONSDESKTOP]");
    // Unattended: the answer file decides; update: whether the old installation had a desktop
    // shortcut; otherwise the script's [DESKTOPICONON] flag.
    const bool initial = app.unattended ? app.answers.desktopIcon != 0
                         : app.previousFound ? app.hadDesktopShortcut
                                             : app.script.Flag("[DESKTOPICONON]");
    page.desktopIcon = initial ? 1 : 0;
    // Stored before the page may be skipped, so a skipped page still applies the initial choice
    // and never launches anything.
    app.desktopIconWanted = initial;
    app.launchAtEnd = false;
    // Besides unattended and passive runs, the page is skipped for an update with nothing to
    // launch.
    if (app.unattended || app.passive || (launch.empty() && app.previousFound))
        return;
    page.DoModal();
    // Both checkboxes are read after DoModal whatever button closed the page.
    app.desktopIconWanted = page.desktopIcon != 0;
    app.launchAtEnd = page.launch != 0;
}

void WizardPages::ShowFoldersPage(InstallApp& app)
{
    if (app.unattended || app.passive)
        return;
    FoldersPage page(app);
    page.programDir = app.destination;
    // The [EXEMPLES] text is appended directly to the working folder, and only when it is not
    // empty.
    if (!app.script.Text("[EXEMPLES]").empty())
        page.examplesDir = app.workingFolder + app.script.Text("[EXEMPLES]");
    page.webAddress = app.script.Text("[WWWLINK]");
    page.text = DisplayText(app.script.Text("[WWWINFOTEXT]"));
    page.buttonText = app.script.Text("[WWWBUTTONTEXT]");
    page.DoModal();
}

void WizardPages::ShowRemovedFiles(InstallApp& app)
{
    if (app.unattended || app.passive)
        return;
    // The page lists app.missingSources.
    RemovedFilesPage page(app, app.missingSources);
    page.DoModal();
}

}  // namespace inst
