// The tips file.
#include "vizadu/app/tip_reader.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/rc/module.h"
#include "platform/ui/services.h"

namespace vapp {

namespace {

// fgets returns a longer line in pieces, and the rest is read as the following tip unless it
// starts with a skipped character.
constexpr int kTipLineSize = 1000;  // 999 characters and the terminating zero

bool IsSkippedTipLine(const char* line)
{
    return line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' || line[0] == ';';
}

std::string WithoutLineBreak(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

CTipReader::CTipReader(const std::string& path, ProfileSection tipSettings) : settings_(std::move(tipSettings))
{
    const long position = settings_.GetInt("FilePos", 0);
    file_ = std::fopen(path.c_str(), "r");
    if (file_ == nullptr) {
        tip_ = rc::LoadString(kStrTipFileMissing);
        return;
    }
    long start = position;
    const std::string stamp = StatusStamp(file_);
    // A different stamp means the stored offset may no longer fit the file, so it is dropped and
    // reading starts again at 0.
    if (stamp != settings_.GetString("TimeStamp")) {
        start = 0;
        settings_.WriteString("TimeStamp", stamp);
    }
    // The file stays open on this path, so IsOpen is true and the destructor still stores a
    // position.
    if (start < 0 || std::fseek(file_, start, SEEK_SET) != 0) {
        ReportCorrupt();
        return;
    }
    NextTip();
}

CTipReader::~CTipReader()
{
    if (file_ == nullptr) return;
    // ftell points past the tip just shown, so the next opening starts at the line after it.
    settings_.WriteInt("FilePos", static_cast<int>(std::ftell(file_)));
    std::fclose(file_);
}

void CTipReader::NextTip()
{
    if (file_ == nullptr) return;
    char line[kTipLineSize];
    bool rewound = false;
    for (;;) {
        if (std::fgets(line, sizeof line, file_) != nullptr) {
            if (IsSkippedTipLine(line)) continue;
            tip_ = WithoutLineBreak(line);
            return;
        }
        // Once round the whole file without a tip is enough: the file holds none.
        if (rewound || std::fseek(file_, 0, SEEK_SET) != 0) {
            ReportCorrupt();
            return;
        }
        // The failed fgets left the end-of-file flag set, and it must be cleared before reading
        // on.
        std::clearerr(file_);
        rewound = true;
    }
}

void CTipReader::ReportCorrupt()
{
    tip_ = rc::LoadString(kStrTipFileCorrupt);
    // The text is set on every call, but the message box appears at most once per reader.
    if (corruptReported_) return;
    corruptReported_ = true;
    ui::AfxMessageBox(tip_, ui::MB_OK);
}

std::string CTipReader::StatusStamp(std::FILE* file)
{
    struct stat status {};
    if (fstat(fileno(file), &status) != 0) return {};
    char text[32] = {};
    const std::time_t changed = status.st_ctime;
    if (ctime_r(&changed, text) == nullptr) return {};
    std::string stamp = text;
    while (!stamp.empty() && (stamp.back() == '\n' || stamp.back() == ' ' || stamp.back() == '\t')) stamp.pop_back();
    return stamp;
}

}  // namespace vapp
