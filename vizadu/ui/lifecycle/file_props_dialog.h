// The properties of the open accounting file (dialog 203): where it lies, when it was made and last
// changed, its user, company and identifier, and the state of its fiduciary exchange. Every field
// is read only; the three buttons open the file's folder, show which older program versions can
// read the file, and write an anonymised copy, each through the action the caller gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kFilePropsTemplate = 203;

enum FilePropsControl : int {
    kPropsUser = 102,
    kPropsCompany = 103,
    kPropsExchangeState = 104,
    kPropsBoundary = 105,
    kPropsStamp = 106,
    kPropsBoundaryLabel = 151,
    kPropsName = 158,
    kPropsCreation = 159,
    kPropsOpenFolder = 161,
    kPropsLocation = 162,
    kPropsChartChange = 164,
    kPropsJournalChange = 165,
    kPropsGuid = 169,
    kPropsCompatibility = 171,
    kPropsStampLabel = 176,
    kPropsAnonymousCopy = 195,
    kPropsHelp = 57670,
};

// What the dialog shows.
struct FilePropsValues {
    std::int64_t creation = 0;       // seconds since 1.1.1970, 0 none
    std::int64_t chartChange = 0;    // the same
    std::int64_t journalChange = 0;  // the same
    std::string path;                // empty for books never saved
    std::string user;                // as the file keeps it, scrambled
    std::string company;             // as the file keeps it, scrambled
    std::int32_t exchangeState = 0;  // 0 no exchange under way
    std::string exchangeStateText;
    std::string boundaryText;        // the boundary day in the document's date form
    std::uint32_t exchangeStamp = 0;
    std::string guidText;            // the file's identifier
};

struct FilePropsActions {
    std::function<void(const std::string& path)> openFolder;
    std::function<void()> compatibility;  // not offered in the municipal mode
    std::function<void()> anonymousCopy;
};

rc::DialogTemplate FilePropsTemplate();

// A time of the file in local time by template 44100 ("lundi, 5. mars 2026 12:00:00"); empty for 0.
std::string FormatFileTime(std::int64_t seconds);

class CPropsDlg : public ui::Dialog {
public:
    CPropsDlg(FilePropsValues values, FilePropsActions actions, bool municipal, ui::Window* owner = nullptr);
    bool OnInitDialog() override;

private:
    FilePropsValues values_;
    FilePropsActions actions_;
    bool municipal_;
};

}  // namespace vizui
