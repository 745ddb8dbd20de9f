// The two small windows of a start: the download window, which copies the answer into the local file
// one part per timer tick, and the wait window, shown until the started program ends (or the user
// closes it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/process.h"
#include "platform/ui/dialog.h"

namespace netholm {

class CReadHtmlFile;

constexpr std::size_t kDownloadChunk = 20000;              // bytes per tick
constexpr std::uint64_t kDownloadCap = 512ull << 20;       // a program file larger than this is refused
constexpr int kDownloadTimer = 1;
constexpr int kWaitTimer = 1;

// Ends with OK once the answer is read to its end (its announced length, or the first read that brings
// nothing); Cancel when the user cancels; IDABORT when reading or writing fails or the answer passes
// kDownloadCap (WriteError then tells a failed write's error number).
class CDownloadDlg : public ui::Dialog {
public:
    CDownloadDlg(CReadHtmlFile& reader, int fileDescriptor, ui::Window* owner);
    bool OnInitDialog() override;
    void OnTimer(int timerId) override;

    int WriteError() const { return writeError_; }

private:
    CReadHtmlFile& reader_;
    int fd_;
    std::int64_t length_ = 0;  // announced length, -1 when none
    std::uint64_t done_ = 0;
    bool finished_ = false;
    int writeError_ = 0;
    std::vector<char> buffer_ = std::vector<char>(kDownloadChunk);  // receives each part
};

// Ends with OK a little after the process has ended; the close button ends it with Cancel at once.
class CWaitLaunchedDlg : public ui::Dialog {
public:
    CWaitLaunchedDlg(plat::Process& process, ui::Window* owner);
    bool OnInitDialog() override;
    void OnTimer(int timerId) override;

    static constexpr int kLingerTicks = 40;  // 2 seconds of 50 ms ticks after the end was seen

private:
    plat::Process& process_;
    bool ended_ = false;
    int ticksSinceEnd_ = 0;
};

}  // namespace netholm
