// The document's open and save: one entry that reads a file into a fresh document or writes the
// document into a file, and turns every failure into the outcome the open and save commands act on.
// The document keeps what the reading produced (the bytes after the books, the file's version and
// revision, how far the reading came) and runs the after-load pass on itself.
//
// Accounts or entries that the core refused at load are counted and reported, never dropped
// silently: until the user has seen the report (AcceptRefusedRecordsLoss) no save of the document
// goes through, so the file that still holds them cannot be overwritten by one that lacks them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vizadu/document/vat/rate_tables.h"
#include "vizadu/fileformat/document/doc_after_load.h"
#include "vizadu/fileformat/document/doc_blocks.h"
#include "vizadu/fileformat/writer/file_header.h"
#include "vizadu/fileformat/reader/load_errors.h"
#include "vizadu/fileformat/document/opening_password.h"

class CVedrinDoc;
namespace plat {
class Archive;
}

namespace fileformat {

// What the check of the monthly rate table needs at the end of an old file's reading; it runs, not
// silent, only when cours is given.
struct OldFileRateCheck {
    CoursMensuelsDoc* cours = nullptr;
    ChargementTabelle chargement;
    std::function<bool(const CIDObject& currency)> coursMensuels;  // the currency takes its rates from the table
    AvertitTabelle avertit;
};


// The road of one open or save, set by the command that asks for it.
struct DocRoad {
    bool municipal = false;         // the program runs in the municipal mode
    bool oldFormatBypass = false;   // read as outside the municipal mode (VAT definitions import)
    bool qmMode = false;
    bool settingsOnly = false;      // a temporary document that only looks at the file's settings
    bool mergeMember = false;       // a member file of a merge: no password, no after-load pass
    bool mergeSwitch = false;       // the program-wide merge switch: no password question
    bool batchRun = false;          // the batch run that skips the after-load pass
    bool modelLoad = false;         // a document opened from a model file
    bool secondChanceOpen = false;  // a silent second attempt through the previous copy is allowed; cleared when used
    bool anonymise = false;         // save an anonymised copy
    const CVedrinDoc* comparison = nullptr;  // another open document for the password comparison
    PasswordPrompt askPassword;
    DocBlockSerializers blocks = StandardDocBlocks();
    std::function<void(AfterLoadPass&)> moreAfterLoadSteps;  // the VAT repairs, with the state they need
    std::function<InterfaceLanguages()> languages;  // the interface languages' resources; null: the program's
    // The warning on erroneous multiple entries found at load (the UI shows vizui::CWarnBuggyDlg; the
    // default passes silently to what follows it); null in the mode that suppresses questions. Old
    // files show it whatever the merge switch, others not under it.
    std::function<void(CVedrinDoc&)> warnErroneousEntries = [](CVedrinDoc&) {};
    OldFileRateCheck oldFileRates;
};

// What one call did, beside what the document now holds.
struct SerializeResult {
    LoadDecision decision;          // outcome and the message to show (id 0: none)
    int refusal = 0;                // 1 damaged or newer, -1 password refused
    bool newer = false;             // the file comes from a newer program (its dialog is the caller's)
    std::string refusedReport;      // accounts and entries the core refused, empty when none
    AfterLoadNotes notes;           // what the after-load pass found
    std::string badCurrencies;      // after any load: message 41291 and the count of unusable currencies, or empty
};

// Reads the file into doc (a loading archive) or writes doc into the file (a storing archive). Never
// lets an archive exception out.
SerializeResult Serialize(CVedrinDoc& doc, plat::Archive& ar, DocRoad& road);

// The user saw the refused records and lets the next saves go without them.
void AcceptRefusedRecordsLoss(CVedrinDoc& doc);

// The header the document writes, and the header read given back to the document.
FileHeaderData HeaderFromDocument(CVedrinDoc& doc);
void HeaderToDocument(const FileHeaderData& header, CVedrinDoc& doc);

// Everything the writer needs of the document besides its books.
SaveInput BuildSaveInput(CVedrinDoc& doc, const DocBlockSerializers& serializers, bool anonymise);

}  // namespace fileformat
