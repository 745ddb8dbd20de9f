// What the journal shows beside the lines of multiple entries and VAT-linked runs in the VAT-codes
// mode: the account on the other side of a line's multiple entry (in its second-account field) with
// that account's cost centre, and for the lines of a VAT run the amount of the related line and the
// line's role in the run. They are work values of the entries, written again each time the journal is
// built: the related amount in the two words after the VAT words (low word first, rescaled with the
// other amounts when the decimals change), the role and the counterpart cost centre in the first two
// extra words.
#pragma once

#include <cstdint>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Ecriture;
struct PtrList;

// The role of a line in its VAT run as the journal shows it.
enum RoleTVA : std::uint32_t {
    kRoleBase = 0,       // the line the VAT is computed on; its related amount is the VAT
    kRoleTVA = 1,        // the VAT line; its related amount is the base
    kRoleTroisieme = 2,  // the line after the VAT line of a run that is a whole multiple entry
};

Montant GetMontantLie(const Ecriture& entry);
void SetMontantLie(Ecriture& entry, Montant amount);
std::uint32_t GetRoleTVA(const Ecriture& entry);
std::uint16_t GetCentreContrepartie(const Ecriture& entry);

// Fills the second-account field of the multiple-entry line at index of list (null: the books' list)
// with the account on the other side of its entry: the counterpart line's account when vatFlag is set
// and the line is the counterpart, or when the document shows counterparts and the entry has one;
// else for the third line of a three-line entry whose first two lines are one VAT run, the run's
// account; else the only real account on that side, when exactly one line has one (with several,
// nothing changes). The counterpart cost centre becomes that line's cost centre when it has one.
void RemplitContrepartieMultiple(CVedrinDoc& doc, PtrList* list, int index, bool vatFlag);

// In the VAT-codes mode, the work values of every line of the journal's list (null: the books' list):
// related amounts and roles cleared, the counterpart of each multiple-entry line filled (the VAT flag
// set for lines with a VAT entry type), then for each VAT run the base line and the VAT line each get
// the other's amount, roles 0 and 1. Runs of the purchase and sale types 2 and 5 have their VAT on the
// third line and are skipped when shorter; in other runs the VAT is the second line. When the run is
// a whole multiple entry that ends one or two lines after its VAT line, the line after the VAT line
// gets the base amount with role 2. Nothing happens outside the VAT-codes mode.
void PrepareAffichageTVA(CVedrinDoc& doc, PtrList* list);
