// Identifiers and constant tables the program fixes before start-up, read by several subsystems: the
// names of its private window messages and clipboard format, the large icon of a small one, the
// pattern of attachment names, the change log's event texts and filter categories, and the operators
// of the spreadsheet formulas. Their values are read-only.
#pragma once

#include <optional>
#include <regex>
#include <string_view>
#include <vector>

#include "vizadu/lifecycle/attachment_folder.h"
#include "vizadu/lifecycle/change_log_events.h"
#include "vizadu/res/resource.h"

namespace vapp {

// Names of the program's registered messages and clipboard format.
inline constexpr char kKillSplashMessage[] = "CORVANT.KILLSPLASHMESSAGE";
inline constexpr char kDateCalendarChangeMessage[] = "WM_USERDATECALCHANGE";
inline constexpr char kKeepSelectionMessage[] = "VEDRINSELALWAYS";
inline constexpr char kRedirectorCloseMessage[] = "CORVANT_REDIRECTOR_SETCLOSEMESSAGE";
inline constexpr char kExternalEditMessage[] = "RadovuZadoviExternalEDit";
inline constexpr char kParsedEditNotifyMessage[] = "CorvantParEditNotifyMessage";
inline constexpr char kAttachmentClipboardFormat[] = "RadovuZadovi_4BCAE9DE_3D65_13bA_8D8A";

// The message number a name stands for in this process: the same name gives the same number, from
// 0xC000 upward as the system gives them.
unsigned RegisterWindowMessageName(std::string_view name);

// The large icon shown for a small one in a cell of more than 32 pixels; nothing when it has none.
std::optional<int> LargeIconOf(int smallIcon);

// "A<number>_<GUID 8-4-4-4-12>_<rest>": the name of a file kept as an attachment.
using lifecycle::AttachmentNamePattern;

// The change log's events, kept with the change log.
using lifecycle::ChangeLogBrowserKinds;
using lifecycle::ChangeLogCategory;
using lifecycle::ChangeLogEvent;
using lifecycle::ChangeLogEventTextId;
using lifecycle::FindChangeLogEvent;

// The spreadsheet formulas' operators: entry 0 holds the characters that begin one (level and code
// -1), entries 1 to 17 the operators with their binding level, the code being the entry's index.
struct FormulaOperator {
    const char* text;
    int level;
    int code;
};
const FormulaOperator* FormulaOperators();  // 18 entries
inline constexpr int kFormulaOperatorCount = 18;
// The text of an operator code, null for a code without operator.
const char* FormulaOperatorText(int code);

}  // namespace vapp
