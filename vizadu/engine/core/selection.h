// Entry selections: lists that borrow the entries of the master list passing a set of criteria, in
// master-list order; the plain selection of simple callers, the full selection with its AND and OR
// modes, and the grouped extract that groups an account's entries by group or reference text.
// A selection owns only the copies it makes (flag 0x8000000), held by its secondary list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "vizadu/engine/core/vizadu.h"

struct CritereSelection {
    std::int32_t fromDate = 0, toDate = 0;           // day numbers, 0 = open
    std::uint16_t fromPeriod = 0, toPeriod = 0;      // used only when both dates are 0
    std::int16_t journal = kJournalDefaut;           // >= 0 that journal and the default one
    bool filterActive = false;
    bool matchAny = false;                           // OR mode
    bool withQuantity = false;
    std::string piece;                               // pattern
    std::string pieceFrom, pieceTo;                  // range when both are given
    bool withoutPieceMatches = false;
    std::string account;
    std::string text;
    bool usePatternList = false;
    Montant amountFrom = kQuantiteAucune, amountTo = kQuantiteAucune;
    Montant quantityFrom = kQuantiteAucune, quantityTo = kQuantiteAucune;
    std::uint32_t origins = 0;                       // 0x1/0x8 invoicing, 0x2/0x10 payroll, 0x4/0x20 banking
    bool brackets = false;
    int bracketFrom = 0, bracketTo = 0;              // bracketTo 0 = no upper bound
    std::uint16_t costCentre = 0;
    std::vector<std::uint16_t> costCentreList;
    bool costCentreListOn = false, costCentreListForced = false;
    bool costCentreSet = false;                      // the core's cost-centre filter set
    std::string groupText, referenceText;
    int vatCode = -1;                                // -1 any
    float vatRate = 0;                               // 0 any
    int marks = 0;                                   // 1 marked, 2 unmarked
    bool vatClosingOnly = false, reopeningOnly = false;
    int blocked = 0;                                 // 1 blocked only, 2 unblocked only
    bool withAttachmentFiles = false, withAttachmentComment = false;
    bool withoutClosing = false;
    std::string extractAccount;
    bool municipalShortNumbers = false;
    std::vector<std::array<unsigned char, 16>> originGuids;
    int originGuidCount = 0;                         // 1 with no GUID: the origin must be empty
    bool wholeMultiple1 = false, wholeMultiple2 = false;
    // Attachment tests through the core's attachment map (the document provides them).
    bool (*attachmentHasFiles)(const void* map, std::uint32_t set) = nullptr;
    bool (*attachmentHasComment)(const void* map, std::uint32_t set) = nullptr;
};

struct Groupement {
    std::int32_t on = 0;
    std::int32_t mode = 0;         // 0..5
    std::int32_t layout = 0;       // 1 grouped with separators, 0 journal order
    std::int32_t currency = 0;     // test group sums in the account's currency
    std::int32_t byReference = 0;  // 1 by reference text, 0 by group text
};

// One group of the grouped extract.
struct LignesCompte {
    std::vector<Ecriture*> lines;
    const Compte* account = nullptr;
    // 1 when the group's signed sum on the account is zero.
    int IsSoldeNul(bool currency) const;
};

// 0 or 41206; journal -1 all but pre-entered, -4 everything, else that journal and the default one.
int BuildEcritureList(Vizadu* core, PtrList** out, std::int32_t fromDate, std::int32_t toDate,
                      const char* account, const char* textPattern, std::int16_t journal, bool vatOnly,
                      bool costCentreOnly);
int vedrin_ecritures_selection(Vizadu* core, PtrList** out, const CritereSelection& criteria);
int vedrin_ecritures_groupees(Vizadu* core, PtrList** out, PtrList** second,
                              const CritereSelection& criteria, const char* extractAccount,
                              const Groupement& grouping);
int vedrin_presaisies_nombre(Vizadu* core);
std::int32_t vedrin_date_premiere_ecriture(const Vizadu* core);  // 2147483647 when none
int vedrin_ecriture_index_date(Vizadu* core, PtrList* list, std::int32_t date, int* index);
void vedrin_filtre_code_ajoute(Vizadu* core, std::uint16_t code);
void vedrin_filtre_codes_efface(Vizadu* core);
// Sortable document number: 24 - n zeros (n = leading decimal digits, none when n >= 24), then the
// document number.
std::string vedrin_piece_cle_tri(const char* piece);
void vedrin_piece_cle_tri_buffer(const char* piece, char* buffer);  // at least 49 characters
