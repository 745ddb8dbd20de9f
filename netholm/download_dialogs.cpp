/*
 * Copies a downloaded answer into a local file and waits for a started program to end, each as a
 * timer-driven dialog. CDownloadDlg reads from the reader one kDownloadChunk-sized part per 10 ms
 * tick, writes it to the file descriptor and moves the progress bar, then ends with OK or IDABORT.
 * CWaitLaunchedDlg polls the process every 50 ms and closes kLingerTicks ticks after it sees the
 * end. Both take their texts from LangText.
 */
#include "netholm/download_dialogs.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "netholm/launcher_texts.h"
#include "netholm/read_html_file.h"
#include "netholm/res/resource.h"
#include "platform/net/https_client.h"
#include "platform/rc/module.h"
#include "platform/ui/common_controls.h"

namespace netholm {

namespace {

// Progress counts whole chunks, so the range fits an int even for large files: 1,000,000 bytes
// gives 50 units; anything above INT32_MAX chunks is clamped.
int ProgressUnits(std::uint64_t bytes)
{
    return static_cast<int>(std::min<std::uint64_t>(bytes / kDownloadChunk, INT32_MAX));
}

// Loops because write may take only part of the data. It retries on EINTR, and any other error or
// a zero-byte write returns false, leaving errno for the caller.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

CDownloadDlg::CDownloadDlg(CReadHtmlFile& reader, int fileDescriptor, ui::Window* owner)
    : ui::Dialog(*rc::FindDialog(IDD_DOWNLOAD), owner), reader_(reader), fd_(fileDescriptor)
{
}

bool CDownloadDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // A length of -1 means none was announced, so the bar runs as a marquee instead of getting a
    // range.
    length_ = reader_.GetLength();
    if (auto* progress = Item<ui::Progress>(IDC_PROGRESS)) {
        if (length_ >= 0)
            progress->SetRange32(0, ProgressUnits(static_cast<std::uint64_t>(length_)));
        else
            progress->SetMarquee(true);
    }
    // The state is reset here, so a second run of the same dialog starts from zero.
    done_ = 0;
    finished_ = false;
    SetTimer(kDownloadTimer, 10);
    SetDlgItemText(IDC_PAGE, LangText(IDS_DOWNLOADING));
    SetDlgItemText(ui::IDCANCEL, LangText(IDS_CANCEL));
    SetWindowText(LangText(IDS_APP_NAME));
    return true;
}

void CDownloadDlg::OnTimer(int timerId)
{
    // Once finished, later ticks do nothing, so no part is read or written after EndDialog.
    if (timerId != kDownloadTimer || finished_)
        return;
    std::size_t got;
    try {
        // Only HttpsError is turned into IDABORT; any other exception leaves this handler.
        got = reader_.Read(buffer_.data(), buffer_.size());
    } catch (const plat::net::HttpsError&) {
        finished_ = true;
        EndDialog(ui::IDABORT);
        return;
    }
    if (got == 0) {
        // The answer ended: whether it is whole is for the digest to say.
        finished_ = true;
        EndDialog(ui::IDOK);
        return;
    }
    // The cap is checked before writing, so nothing past it reaches the file. With 536,860,000
    // bytes done, a 20,000-byte part gives 536,880,000, which exceeds 512 MiB (536,870,912), so
    // the dialog aborts.
    if (done_ + got > kDownloadCap) {
        finished_ = true;
        EndDialog(ui::IDABORT);
        return;
    }
    if (!WriteAll(fd_, buffer_.data(), got)) {
        // A zero-byte write can leave errno at 0; EIO is used then, so WriteError is never 0 after
        // a failed write.
        writeError_ = errno != 0 ? errno : EIO;
        finished_ = true;
        EndDialog(ui::IDABORT);
        return;
    }
    done_ += got;
    if (auto* progress = Item<ui::Progress>(IDC_PROGRESS))
        progress->SetPos(ProgressUnits(done_));
    // Reaching the announced length ends at once. Without a length, or with more bytes than
    // announced, the dialog goes on until a read brings nothing.
    if (length_ >= 0 && done_ == static_cast<std::uint64_t>(length_)) {
        finished_ = true;
        EndDialog(ui::IDOK);
    }
}

CWaitLaunchedDlg::CWaitLaunchedDlg(plat::Process& process, ui::Window* owner)
    : ui::Dialog(*rc::FindDialog(IDD_WAIT_LAUNCHED), owner), process_(process)
{
}

bool CWaitLaunchedDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (auto* progress = Item<ui::Progress>(IDC_PROGRESS)) {
        progress->SetRange32(0, 100);
        progress->SetMarquee(true);
    }
    ended_ = false;
    // Counts ticks after the end was seen; reset with ended_ so a rerun lingers again.
    ticksSinceEnd_ = 0;
    SetWindowText(LangText(IDS_LAUNCH_TITLE));
    SetDlgItemText(IDC_PAGE, LangText(IDS_LAUNCHING));
    SetDlgItemText(ui::IDCANCEL, LangText(IDS_CLOSE));
    SetTimer(kWaitTimer, 50);
    return true;
}

void CWaitLaunchedDlg::OnTimer(int timerId)
{
    if (timerId != kWaitTimer)
        return;
    if (ended_) {
        // The pre-increment passes 40 only on the 41st tick after the end, about 2.05 s at 50 ms.
        if (++ticksSinceEnd_ > kLingerTicks)
            EndDialog(ui::IDOK);
        return;
    }
    // Polled once per tick; the linger count starts on the tick after this turns true.
    ended_ = process_.Wait(0);
}

}  // namespace netholm
