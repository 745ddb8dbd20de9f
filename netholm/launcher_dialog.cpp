/*
 * Runs the main dialog from start to launch. OnInitDialog calls LoadConfiguration, which connects
 * to the server, applies the configuration line by line, fetches the messages page and lists only
 * the programs whose download path exists on the server; on failure the dialog ends with Cancel. A
 * one-second timer closes the dialog after a spell with no launcher window in front. OnAccept
 * works out the local path and start line before any network use. FetchProgram then downloads only
 * when the local copy's MD5 differs from the published digest, and the started process is kept in
 * m_hLaunchedProcess for RunLauncher to wait on.
 */
#include "netholm/launcher_dialog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "netholm/download_dialogs.h"
#include "netholm/error_box.h"
#include "netholm/launcher_texts.h"
#include "netholm/program_files.h"
#include "netholm/read_html_file.h"
#include "netholm/res/resource.h"
#include "platform/base/cformat.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"

namespace netholm {

namespace {

// A file in the program folder that is deleted unless it is kept.
class PartFile {
public:
    explicit PartFile(std::filesystem::path path) : path_(std::move(path)) {}
    // Closes the descriptor if it is still open and, unless Keep was called, unlinks the path, so
    // each early return in FetchProgram removes the partial download.
    ~PartFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_)
            ::unlink(path_.c_str());
    }
    int Open()
    {
        // O_TRUNC without O_CREAT, so the file must already exist. O_NOFOLLOW makes the call fail
        // when the path is a symbolic link. A failure returns -1 with errno set, which
        // FetchProgram reports.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
        return fd_;
    }
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // Resetting to -1 keeps the destructor from closing the same descriptor a second time.
        fd_ = -1;
    }
    void Keep() { kept_ = true; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool kept_ = false;
};

// The message that the program file cannot be had (or did not pass its check), with its server path.
void ShowCannotDownload(const std::string& downloadFile)
{
    ui::AfxMessageBox(plat::FormatText(LangText(IDS_CANNOT_DOWNLOAD), {downloadFile}), ui::MB_OK);
}

}  // namespace

// Keeps the control's width and moves only its left edge; for a dialog 400 wide and a control 100
// wide, left becomes 150 and right 250. A missing control is ignored.
void CenterControlOnWidth(ui::Dialog& dialog, int controlId)
{
    ui::Window* control = dialog.GetDlgItem(controlId);
    if (control == nullptr)
        return;
    ui::Rect rect = control->GetRect();
    int width = rect.Width();
    rect.left = (dialog.GetRect().Width() - width) / 2;
    rect.right = rect.left + width;
    control->MoveWindow(rect);
}

CTolmeraLaunchDlg::CTolmeraLaunchDlg(LauncherEnvironment environment)
    : ui::Dialog(*rc::FindDialog(IDD_NETHOLM_DIALOG)), environment_(std::move(environment))
{
    OnControl(IDC_ACCEPT, ui::BN_CLICKED, [this] { OnAccept(); });
}

CTolmeraLaunchDlg::~CTolmeraLaunchDlg() = default;

bool CTolmeraLaunchDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // Ending with Cancel here means RunLauncher never sees OK and waits for no process.
    if (!LoadConfiguration()) {
        EndDialog(ui::IDCANCEL);
        return false;
    }
    SetDlgItemText(IDC_PAGE, m_welcomeHtml);
    SetWindowText(LangText(IDS_APP_NAME));
    SetDlgItemText(ui::IDCANCEL, LangText(IDS_CANCEL));
    // The countdown is armed only once the page is shown; each tick is one second.
    m_backgroundCountdown = kBackgroundSeconds;
    SetTimer(kCountdownTimer, 1000);
    return true;
}

void CTolmeraLaunchDlg::OnTimer(int timerId)
{
    if (timerId != kCountdownTimer)
        return;
    // The launcher's own download, wait and error windows count as being in front.
    if (environment_.programInFront()) {
        m_backgroundCountdown = kBackgroundSeconds;
    } else if (--m_backgroundCountdown < 0) {
        KillTimer(kCountdownTimer);
        EndDialog(ui::IDCANCEL);
    }
}

bool CTolmeraLaunchDlg::ReadConfiguration(CReadHtmlFile& reader, const std::string& path, LaunchConfiguration& config)
{
    if (!reader.Get(path)) {
        ShowErrorBox(IDS_NO_CONFIG_FILE, path, reader.Host(), IDS_NO_INTERNET, 0);
        return false;
    }
    std::string line;
    // The first malformed line stops the read with the bad-configuration message. Usability is
    // judged only after the whole file, because a field given twice or program 1's path can only
    // be known at the end.
    while (reader.ReadLine(line)) {
        if (!ApplyConfigurationLine(config, line, environment_.screenDpiY)) {
            ShowErrorBox(IDS_BAD_CONFIG, {}, {}, IDS_OTHER_PROBLEM, 0);
            return false;
        }
    }
    reader.CloseRequest();
    if (!IsConfigurationUsable(config)) {
        ShowErrorBox(IDS_BAD_CONFIG, {}, {}, IDS_OTHER_PROBLEM, 0);
        return false;
    }
    return true;
}

bool CTolmeraLaunchDlg::LoadConfiguration()
{
    // The path depends on the language letter, so SetLanguageLetter must run before the dialog is
    // shown, as RunLauncher does.
    const std::string path = ConfigurationPath(environment_.hostKind, m_debug, LanguageLetter());
    try {
        CReadHtmlFile reader(environment_.server, LangText(IDS_APP_NAME));
        if (!reader.Connect())
            return false;
        LaunchConfiguration config;
        if (!ReadConfiguration(reader, path, config))
            return false;
        // The messages page is fetched on the same connection, after the configuration request is
        // closed.
        if (!reader.Get(config.welcomePath)) {
            ShowErrorBox(IDS_NO_MESSAGES_FILE, config.welcomePath, reader.Host(), IDS_OTHER_PROBLEM, 0);
            return false;
        }
        std::string page;
        reader.ReadAll(page);
        reader.CloseRequest();
        m_welcomeHtml = ExtractHtmlBody(page);
        // The programs are copied into the dialog because OnAccept opens its own reader later and
        // no longer has config.
        m_programs = config.programs;
        m_programCount = config.programCount;

        auto* list = GetComboBox(IDC_PROGRAM_LIST);
        int selected = -1;
        for (int number = 1; number <= m_programCount; ++number) {
            const CProgEntry& program = m_programs[number - 1];
            // A number left out of the file has no download path and is not asked for.
            if (program.m_downloadFile.empty() || !reader.Exists(program.m_downloadFile))
                continue;
            int item = list->AddString(program.m_fileName);
            // The item keeps the program number, not the list position, so SelectedProgram can map
            // back after gaps. For example, with programs 1, 2 and 3 where 2 is missing on the
            // server, items 0 and 1 hold 1 and 3, and "default = 3" selects item 1.
            list->SetItemData(item, number);
            if (number == config.defaultProgram)
                selected = item;
        }
        // A "default" naming no offered program selects the first one.
        list->SetCurSel(selected >= 0 ? selected : 0);
        // The size is applied before the centring below, because CenterControlOnWidth measures the
        // dialog's final width.
        ApplyWindowSize(config.windowWidth, config.windowHeight);
        // With a single program there is nothing to choose, so the list and its label are hidden
        // and both buttons are centred.
        if (list->GetCount() == 1) {
            ShowDlgItem(IDC_PROGRAM_LIST, false);
            ShowDlgItem(IDC_LIST_LABEL, false);
            CenterControlOnWidth(*this, IDC_ACCEPT);
            CenterControlOnWidth(*this, ui::IDCANCEL);
        } else {
            SetDlgItemText(IDC_LIST_LABEL, LangText(IDS_CHOOSE_PROGRAM));
        }
        SetDlgItemText(IDC_ACCEPT, config.acceptText.empty() ? LangText(IDS_ACCEPT) : AcceptButtonText(config.acceptText));
    } catch (const plat::net::HttpsError&) {
        ShowErrorBox(IDS_INTERNET_FAILURE, {}, {}, IDS_NO_INTERNET, 0);
        return false;
    }
    return true;
}

void CTolmeraLaunchDlg::ApplyWindowSize(int width, int height)
{
    // A size that is not positive counts as not given.
    if (width <= 0 && height <= 0)
        return;
    ui::Rect window = GetRect();
    // Only the height moves the buttons, list and label, and only the page grows in both
    // directions. For example, a 500×400 dialog with height 480 gives dh = 80 and dw = 0: the
    // controls move down 80, and the page and the window grow 80 taller.
    int dh = height > 0 ? height - window.Height() : 0;
    int dw = width > 0 ? width - window.Width() : 0;
    for (int id : {IDC_ACCEPT, static_cast<int>(ui::IDCANCEL), IDC_PROGRAM_LIST, IDC_LIST_LABEL}) {
        if (ui::Window* control = GetDlgItem(id)) {
            ui::Rect r = control->GetRect();
            control->MoveWindow({r.left, r.top + dh, r.right, r.bottom + dh});
        }
    }
    if (ui::Window* page = GetDlgItem(IDC_PAGE)) {
        ui::Rect r = page->GetRect();
        page->MoveWindow({r.left, r.top, r.right + dw, r.bottom + dh});
    }
    MoveWindow({window.left, window.top, window.right + dw, window.bottom + dh});
}

const CProgEntry* CTolmeraLaunchDlg::SelectedProgram() const
{
    auto* list = GetComboBox(IDC_PROGRAM_LIST);
    // Null when the list is absent, nothing is selected, or the item data lies outside 1 to 10.
    int item = list != nullptr ? list->GetCurSel() : -1;
    if (item < 0)
        return nullptr;
    auto number = list->GetItemData(item);
    return number >= 1 && number <= kProgramSlots ? &m_programs[static_cast<std::size_t>(number - 1)] : nullptr;
}

bool CTolmeraLaunchDlg::FetchProgram(CReadHtmlFile& reader, const CProgEntry& program,
                                     const std::filesystem::path& folder, const std::filesystem::path& localPath)
{
    std::string published;
    if (reader.Get(DigestTarget(program.m_downloadFile)))
        reader.ReadAll(published);
    reader.CloseRequest();
    // A missing or unreadable local copy hashes to an empty string and so never matches a
    // non-empty digest.
    if (!published.empty() && FileMd5Hex(localPath) == published)
        return true;

    if (!reader.Get(program.m_downloadFile)) {
        ShowCannotDownload(program.m_downloadFile);
        return false;
    }
    // The download goes to a new file beside the copy and replaces it only once checked, so a running
    // copy is never written over and a cut download never takes its place.
    std::optional<PartFile> part;
    try {
        // The temporary file is made in the program folder itself, so the rename at the end stays
        // within one folder.
        part.emplace(plat::CreateTempFile(folder, "dl"));
    } catch (const plat::SystemError& error) {
        ShowErrorBox(IDS_CANNOT_CREATE_FILE, localPath.string(), {}, IDS_DOWNLOAD_PROBLEM, error.ErrorNumber());
        return false;
    }
    int fd = part->Open();
    if (fd < 0) {
        ShowErrorBox(IDS_CANNOT_CREATE_FILE, localPath.string(), {}, IDS_DOWNLOAD_PROBLEM, errno);
        return false;
    }
    // The download dialog writes the response body to fd; the part file is closed before its
    // digest is taken by path.
    CDownloadDlg download(reader, fd, this);
    int result = download.DoModal();
    part->Close();
    reader.CloseRequest();
    // A cancelled download ends quietly, and the part file is removed by its destructor.
    if (result == ui::IDCANCEL)
        return false;
    if (download.WriteError() != 0) {
        ShowErrorBox(IDS_CANNOT_CREATE_FILE, localPath.string(), {}, IDS_DOWNLOAD_PROBLEM, download.WriteError());
        return false;
    }
    // A download is kept only when the server published a digest and the new file's MD5 equals it.
    if (result != ui::IDOK || published.empty() || FileMd5Hex(part->Path()) != published) {
        ShowCannotDownload(program.m_downloadFile);
        return false;
    }
    // The file is made executable for its owner alone and then renamed over localPath. errno comes
    // from whichever call failed.
    if (::chmod(part->Path().c_str(), 0700) != 0 || ::rename(part->Path().c_str(), localPath.c_str()) != 0) {
        ShowErrorBox(IDS_CANNOT_CREATE_FILE, localPath.string(), {}, IDS_DOWNLOAD_PROBLEM, errno);
        return false;
    }
    // Keep is called only after the rename, so the destructor does not unlink the path.
    part->Keep();
    return true;
}

void CTolmeraLaunchDlg::OnAccept()
{
    const CProgEntry* program = SelectedProgram();
    if (program == nullptr)
        return;
    std::filesystem::path folder;
    try {
        // The folder, local path and start line are all checked before any connection, so an
        // unusable entry never causes a download.
        folder = LocalProgramFolder();
    } catch (const plat::SystemError& error) {
        // The message names the folder that was wanted, since folder is still empty here.
        std::string wanted = (plat::LocalAppDataFolder() / "Corvant" / "Tolmera").string();
        ShowErrorBox(IDS_CANNOT_CREATE_FILE, wanted, {}, IDS_DOWNLOAD_PROBLEM, error.ErrorNumber());
        return;
    }
    std::optional<std::filesystem::path> localPath = LocalProgramPath(folder, *program);
    if (!localPath) {
        // EINVAL stands for a destination name that yields no local path.
        ShowErrorBox(IDS_CANNOT_CREATE_FILE, program->m_destFile, {}, IDS_DOWNLOAD_PROBLEM, EINVAL);
        return;
    }
    std::optional<StartLine> start = BuildStartLine(*program, folder, plat::ProgramFolder(), *localPath);
    if (!start)
        return;  // the command names another program than the checked file
    try {
        CReadHtmlFile reader(environment_.server, LangText(IDS_APP_NAME));
        if (!reader.Connect() || !FetchProgram(reader, *program, folder, *localPath))
            return;
    } catch (const plat::net::HttpsError&) {
        ShowCannotDownload(program->m_downloadFile);
        return;
    }
    try {
        plat::ProcessStart how;
        how.argv = start->argv;
        how.workingFolder = start->workingFolder;
        // The process is stored before the wait window, so RunLauncher can still wait on it after
        // the dialog ends with OK.
        m_hLaunchedProcess = std::make_unique<plat::Process>(how);
    } catch (const plat::Error&) {
        return;  // the program cannot be started: the dialog stays open
    }
    CWaitLaunchedDlg wait(*m_hLaunchedProcess, this);
    wait.DoModal();
    // OK is reached only after the program started and the wait window closed.
    EndDialog(ui::IDOK);
}

}  // namespace netholm
