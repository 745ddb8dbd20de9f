// Entry templates: named, pre-filled entries that the entry line copies on request. The document keeps
// them in one identified-record list (their code is the record's name); this header gives the record,
// its stored form, the list's reading and writing, and the list operations the dialogs and the entry
// line share.
//
// Invariants the editor keeps (not the record): a code is not empty and no other template of the list
// has it; no two templates share a shortcut digit. A file may still hold two with one digit: the first
// in list order wins.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/records/idobject.h"

class CVedrinDoc;
namespace plat {
class Archive;
}

// Stored template record (all numbers little-endian; text = the archive's counted string):
//   WORD id; text code; text reserve; text debit; text credit; text piece; text label;
//   DWORD amount high, DWORD amount low; DWORD foreign amount high, DWORD foreign amount low;
//   text discount account; text discount text; text VAT code;
//   WORD focus (0xFFFF written for 8 and more below format 85); WORD shortcut; text centre;
//   5 x text spare; WORD period; DWORD quantity low, DWORD quantity high; WORD quantity given;
//   WORD spare; DWORD spare; DWORD spare; WORD payment; WORD VAT kind; WORD VAT side; WORD gross;
//   WORD date mode complemented (0xFFFF keep, 0xFFFE today, 0xFFFD none).
class CEcritTemplate : public CIDObject {
public:
    static constexpr std::uint16_t kVersionFocusEtendu = 85;  // below it, focus 8..10 is not stored

    // Date modes.
    static constexpr std::uint16_t kDateGarde = 0;
    static constexpr std::uint16_t kDateDuJour = 1;
    static constexpr std::uint16_t kSansDate = 2;

    CEcritTemplate() { Init(); }
    // A copy for "Copier": code, texts, amounts, VAT settings, focus, shortcut and date mode come
    // over; centre, period, quantity and the spare fields keep their defaults; the copy is unplaced.
    CEcritTemplate(const CEcritTemplate& other);
    CEcritTemplate& operator=(const CEcritTemplate&) = delete;
    // Every field to its default.
    void Init();
    // Every field of other, id and name included (the editor's working copy and its commit).
    void CopieComplete(const CEcritTemplate& other);

    // Reads or writes one record; version is the format version written (reading ignores it).
    void Serialize(plat::Archive& ar, std::uint16_t version);

    std::string m_reserve;          // spare text, stored back as read
    std::string m_debit;            // account number or name
    std::string m_credit;
    std::string m_piece;
    std::string m_libelle;          // may hold the caret marker '@'
    Montant m_montant = 0;          // hundredths; 0 = none
    Montant m_montantme = 0;        // foreign-currency hundredths; 0 = none
    std::string m_compterabais;     // second account of a payment with discount
    std::string m_texterabais;      // discount text
    std::string m_codetva;          // "" no code, "^" keep the line's code, else a code's name
    std::string m_centre;           // cost-centre code
    std::uint16_t m_periode = 0;    // imputation period, 0 = none
    Montant m_quantite = kQuantiteAucune;  // quantity-format units
    std::uint16_t m_quantitedonnee = 0;    // 1 when a quantity was typed
    std::uint16_t m_typetva = 0;    // old VAT mode: 0 normal, 1 invoice, 2 return, 3 purchase, 4 sale
    std::uint16_t m_senstva = 0;    // VAT side of the editor: 0 debit, 1 credit (stored only)
    std::uint16_t m_paiement = 0;   // 0 none, 1 sale with payment, 2 purchase with payment
    std::uint16_t m_brut = 0;       // 0 amount net, 1 gross
    std::array<std::string, 5> m_reservesTextes;   // spare, stored back as read
    std::uint16_t m_reserveMot = 0;
    std::array<std::uint32_t, 2> m_reservesMots{};
    std::uint16_t m_date = kDateGarde;
    std::int16_t m_focus = -1;      // entry-line field index 0..10, -1 none
    std::int16_t m_raccourci = -1;  // Ctrl+digit 0..9, -1 none
};

// Entry-line field of each focus index 0..10 (debit, credit, piece, label, amount, foreign amount,
// second account, discount text, cost centre, quantity, period); 0 for an index outside.
int FocusFieldId(int focus);

// The list's stored form: WORD count, then the records from head to tail.
void WriteTemplates(plat::Archive& ar, const CIDObList& list, std::uint16_t version);
// Reads the records into the list (emptied first). A template whose code is already in the list is
// dropped; one whose stored id is 0 or already taken gets the first free id. A full list refuses the
// rest silently. Archive errors are the archive's exceptions.
void ReadTemplates(plat::Archive& ar, CIDObList& list);

// List operations --------------------------------------------------------------------------------

// Inserts the template with the list's duplicate-code test: CIDObject::kInserted (the list owns it),
// kNameTaken or kListFull (it stays the caller's).
int InsertTemplate(CIDObList& list, CEcritTemplate& modele);
// The first template of the list with the shortcut digit; null when none.
const CEcritTemplate* FindTemplateByShortcut(const CIDObList& list, int digit);
// The first template whose code equals text without regard to case; null when none or text is empty.
const CEcritTemplate* FindTemplateByCode(const CIDObList& list, const std::string& text);
// Another template than `self` (may be null) already has the shortcut digit.
bool IsShortcutTaken(const CIDObList& list, int digit, const CEcritTemplate* self);

// The account check of a typed account text for a side (0 debit, 1 credit): 0 for the placeholders
// "(aucun)" and "..." in the document's language, else the engine's test that the account takes an
// entry on that side (41004/41005 unknown, 41010/41011 blocked, ...).
int CheckCompteSaisie(const CVedrinDoc& doc, const std::string& text, int side);

// Renames: every matching field that equals oldText exactly becomes newText; nothing for an empty
// oldText. Accounts: debit, credit and discount account; centres: the cost centre; VAT: the VAT code.
void RenameTemplateCompte(CIDObList& list, const std::string& oldText, const std::string& newText);
void RenameTemplateAnalytic(CIDObList& list, const std::string& oldText, const std::string& newText);
void RenameTemplateTVACode(CIDObList& list, const std::string& oldText, const std::string& newText);

// Turns each standard label (label TAB shortcut TAB code) into a template: its code is the third part,
// or "AA" and a counter when empty, its label the first part, its shortcut the shortcut's last
// character when a digit. A label whose code is taken is left out. The number of templates made.
int ConvertModelesEcritures(CIDObList& list, const std::vector<std::string>& labels);
