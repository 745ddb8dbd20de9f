// The status-bar texts of the document (counts, marked entries and their sums) and the queries about
// the current line of the shown presentation that the view's painter asks, the two display options
// of the journal and the document's modeless tool window.
#pragma once

#include <string>

class CModelessDlgHolder;
class CVedrinDoc;
struct Compte;
struct Ecriture;

// Journal: " lines / entries of the journal / all entries"; account extract: " lines / entries that
// passed its account filter"; chart and trial balance: " lines / accounts"; other kinds: " lines".
std::string GetCountsText(CVedrinDoc& doc);
// Journal and account extract with marked entries: " Marquées : n "; otherwise empty.
std::string GetMarkedCountText(CVedrinDoc& doc);
// Journal and account extract when a marked sum is not 0: "D : debit   C : credit " in the
// document's amount format; otherwise empty.
std::string GetMarkedSumsText(CVedrinDoc& doc);

// What the view knows of its current line.
struct LigneCourante {
    Ecriture* ecriture = nullptr;   // journal: the entry of the line, null for none
    bool enEdition = false;         // journal: the entry line edits that entry
    Compte* compte = nullptr;       // chart kinds: the account of the line, null for none
    std::string numero;             // trial balance: the account number the line names
};

// Journal: a current entry that the entry line does not edit; chart kinds 1, 14, 18, 24: a hidden
// current account; trial balance: the line names an existing hidden account.
bool HasCurrentLineMark(CVedrinDoc& doc, const LigneCourante& ligne);

// The record the current line stands for: the entry in the journal, the account in the chart kinds
// and the trial balance; nothing elsewhere.
struct RefLigneCourante {
    Ecriture* ecriture = nullptr;
    Compte* compte = nullptr;
};
RefLigneCourante GetCurrentLineRef(CVedrinDoc& doc, const LigneCourante& ligne);

// The options of the general definitions, kept in the file: account extracts and the journal show two
// text columns of the entry, and the journal shows its extra columns.
bool GetDefOptionTextFields(const CVedrinDoc& doc);
bool GetDefOptionExtraColumns(const CVedrinDoc& doc);

// On activation of the document's view with the chart of accounts shown, the document's tool window
// is shown and those of the other documents hidden; otherwise it is hidden.
void ShowModelessWindow(CVedrinDoc& doc, CModelessDlgHolder& toolWindow, bool activating);
