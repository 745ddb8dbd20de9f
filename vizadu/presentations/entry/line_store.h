// Storing the line the entry line typed: the working entry into the journal, the working account into
// the chart. The right of the opening password is tested before anything else, and the document is
// marked modified only by a line that was stored, so a refused store leaves an unchanged document
// unchanged. A question answered "no" and a change the fiduciary link forbids answer "nothing
// stored" (1), so the entry line keeps the typed values for the user. An account with blocked
// entries is renumbered only by a password that may unblock them: the others are told why and
// nothing is stored. A renumbered account takes its entries, VAT codes, budgets and the parameter
// blocks' references to the new number with it.
#pragma once

#include <functional>
#include <string>

class CVedrinDoc;

namespace entryline {

class CEntryFieldParser;

// Answers of the user to the chart's questions (6 yes, 7 no) and the notices it shows.
struct StoreDialogs {
    std::function<int(const std::string& question)> ask;
    std::function<void(const std::string& notice)> show;
    // A question whose "yes" throws work away (No by default, a warning); unset, ask asks it.
    std::function<int(const std::string& question)> askWarning;
};

// Where a line went: its place in the shown list and the range of presentation lines it now fills.
struct LigneStockee {
    int line = -1;   // in: the edited line, -1 for a new one (the place a new line of an open multiple entry goes after, -1 by date)
    int first = -1;
    int last = -1;
};

// Accounts of a file of the integrated suite that its other programs post to.
inline constexpr int kErrNumeroProtegeQM = 41345;
inline constexpr int kErrTypeProtegeQM = 41346;
// Renumbering an account with blocked entries: the question when the password may unblock them, the
// notice (which ends the change) when it may not.
inline constexpr int kQuestionEcrituresBloquees = 43029;
inline constexpr int kNoticeEcrituresBloquees = 43028;

// 0 stored, 1 nothing stored, or the refusal's message number. multiInsert: a new line of an open
// multiple entry goes to that place.
int ValideLigne(CVedrinDoc& doc, CEntryFieldParser& parser, LigneStockee& where, int multiInsert,
                const StoreDialogs& dialogs);

}  // namespace entryline
