/*
 * Implements the entry template record and the list operations on it. A template is copied fully
 * or partly, and read or written in one fixed field order: amounts go high half first, the
 * quantity low half first, and the date mode is stored complemented. The list functions visit only
 * records that are templates, match codes and shortcuts, and rename account, centre and VAT texts
 * in place. They also turn standard labels into templates, generating codes when none is given.
 * Reading a list drops duplicate codes and moves a template whose id is taken to a free slot.
 */
#include "vizadu/document/templates/entry_template.h"

#include <memory>

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "platform/base/cformat.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/templates/standard_labels.h"
#include "vizadu/text/folding.h"

namespace {

// Only indices 0 to 10 reach this table, because FocusFieldId checks the range first.
constexpr std::array<int, 11> kChampsFocus{102, 103, 104, 105, 106, 112, 108, 109, 129, 130, 131};
constexpr std::int16_t kFocusAncienMax = 8;  // older formats know the indices below it only
constexpr char kPrefixeCodeLibelle[] = "AA";

// Two DWORDs, high half first: 0x0000000100000002 writes 1 then 2, and -1 writes 0xFFFFFFFF twice.
void WriteMontantHautBas(plat::Archive& ar, Montant value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    ar.WriteDword(static_cast<std::uint32_t>(bits >> 32));
    ar.WriteDword(static_cast<std::uint32_t>(bits));
}

Montant ReadMontantHautBas(plat::Archive& ar)
{
    // The halves are widened to 64 bits before the shift, so the high half is not lost.
    const std::uint64_t high = ar.ReadDword();
    const std::uint64_t low = ar.ReadDword();
    return static_cast<Montant>((high << 32) | low);
}

template <class F>
void ForEachTemplate(const CIDObList& list, F&& f)
{
    // Records of any other type in the list fail the dynamic_cast and are skipped.
    for (CIDObject* record : list)
        if (auto* modele = dynamic_cast<CEcritTemplate*>(record)) f(*modele);
}

void Rename(std::string& field, const std::string& oldText, const std::string& newText)
{
    // Only a whole-field match changes; a field that holds the old text inside a longer text is
    // left alone.
    if (field == oldText) field = newText;
}

// Exact, case-sensitive comparison against the names of every record in the list, templates or
// not.
bool CodeExists(const CIDObList& list, const std::string& code)
{
    for (const CIDObject* record : list)
        if (record->GetName() == code) return true;
    return false;
}

}  // namespace

CEcritTemplate::CEcritTemplate(const CEcritTemplate& other) : CIDObject()
{
    // The fresh base record's id survives CopieComplete, so the copy is not placed in any list.
    CopieComplete(other);
    m_centre.clear();
    m_periode = 0;
    m_quantite = kQuantiteAucune;
    m_quantitedonnee = 0;
    m_reservesTextes = {};
    m_reserveMot = 0;
    m_reservesMots = {};
}

// Leaves the id and the name alone. The quantity goes to kQuantiteAucune with m_quantitedonnee 0,
// the same pair Serialize uses for an absent quantity.
void CEcritTemplate::Init()
{
    m_reserve.clear();
    m_debit.clear();
    m_credit.clear();
    m_piece.clear();
    m_libelle.clear();
    m_montant = 0;
    m_montantme = 0;
    m_compterabais.clear();
    m_texterabais.clear();
    m_codetva.clear();
    m_centre.clear();
    m_periode = 0;
    m_quantite = kQuantiteAucune;
    m_quantitedonnee = 0;
    m_typetva = 0;
    m_senstva = 0;
    m_paiement = 0;
    m_brut = 0;
    m_reservesTextes = {};
    m_reserveMot = 0;
    m_reservesMots = {};
    m_date = kDateGarde;
    m_focus = -1;
    m_raccourci = -1;
}

void CEcritTemplate::CopieComplete(const CEcritTemplate& other)
{
    // The id is saved before Copy and put back after it, so the receiver keeps its own id whatever
    // Copy does.
    const std::uint16_t id = m_id;
    Copy(other);
    m_id = id;  // the slot in a list is the list's, never copied
    m_reserve = other.m_reserve;
    m_debit = other.m_debit;
    m_credit = other.m_credit;
    m_piece = other.m_piece;
    m_libelle = other.m_libelle;
    m_montant = other.m_montant;
    m_montantme = other.m_montantme;
    m_compterabais = other.m_compterabais;
    m_texterabais = other.m_texterabais;
    m_codetva = other.m_codetva;
    m_centre = other.m_centre;
    m_periode = other.m_periode;
    m_quantite = other.m_quantite;
    m_quantitedonnee = other.m_quantitedonnee;
    m_typetva = other.m_typetva;
    m_senstva = other.m_senstva;
    m_paiement = other.m_paiement;
    m_brut = other.m_brut;
    m_reservesTextes = other.m_reservesTextes;
    m_reserveMot = other.m_reserveMot;
    m_reservesMots = other.m_reservesMots;
    m_date = other.m_date;
    m_focus = other.m_focus;
    m_raccourci = other.m_raccourci;
}

void CEcritTemplate::Serialize(plat::Archive& ar, std::uint16_t version)
{
    // The writing branch returns here; the reading branch below takes the same fields in the same
    // order, so a new field must go into both at the same place.
    if (ar.IsStoring()) {
        ar.WriteWord(m_id);
        for (const std::string* text : {&m_name, &m_reserve, &m_debit, &m_credit, &m_piece, &m_libelle})
            ar.WriteString(*text);
        WriteMontantHautBas(ar, m_montant);
        WriteMontantHautBas(ar, m_montantme);
        ar.WriteString(m_compterabais);
        ar.WriteString(m_texterabais);
        ar.WriteString(m_codetva);
        // Below kVersionFocusEtendu a focus of 8 or more is written as -1: focus 9 at version 84
        // becomes none, while at 85 it is kept. A focus of -1 is below 8 and goes unchanged.
        const bool focusConnu = version >= kVersionFocusEtendu || m_focus < kFocusAncienMax;
        ar.WriteWord(static_cast<std::uint16_t>(focusConnu ? m_focus : -1));
        // A shortcut of -1 is written as 0xFFFF and comes back as -1 through the int16 cast on
        // reading.
        ar.WriteWord(static_cast<std::uint16_t>(m_raccourci));
        ar.WriteString(m_centre);
        for (const std::string& text : m_reservesTextes) ar.WriteString(text);
        ar.WriteWord(m_periode);
        // The quantity goes low half first, unlike the amounts.
        const auto quantite = static_cast<std::uint64_t>(m_quantite);
        ar.WriteDword(static_cast<std::uint32_t>(quantite));
        ar.WriteDword(static_cast<std::uint32_t>(quantite >> 32));
        ar.WriteWord(m_quantitedonnee);
        ar.WriteWord(m_reserveMot);
        ar.WriteDword(m_reservesMots[0]);
        ar.WriteDword(m_reservesMots[1]);
        for (std::uint16_t word : {m_paiement, m_typetva, m_senstva, m_brut}) ar.WriteWord(word);
        ar.WriteWord(static_cast<std::uint16_t>(~m_date));
        return;
    }
    // Reading takes no account of the version; every field is read in the order written.
    m_id = ar.ReadWord();
    for (std::string* text : {&m_name, &m_reserve, &m_debit, &m_credit, &m_piece, &m_libelle}) *text = ar.ReadString();
    m_montant = ReadMontantHautBas(ar);
    m_montantme = ReadMontantHautBas(ar);
    m_compterabais = ar.ReadString();
    m_texterabais = ar.ReadString();
    m_codetva = ar.ReadString();
    m_focus = static_cast<std::int16_t>(ar.ReadWord());
    m_raccourci = static_cast<std::int16_t>(ar.ReadWord());
    m_centre = ar.ReadString();
    for (std::string& text : m_reservesTextes) text = ar.ReadString();
    m_periode = ar.ReadWord();
    // Low half first, matching the writing branch.
    const std::uint64_t low = ar.ReadDword();
    const std::uint64_t high = ar.ReadDword();
    m_quantite = static_cast<Montant>((high << 32) | low);
    m_quantitedonnee = ar.ReadWord();
    // A quantity not marked as given becomes kQuantiteAucune, whatever bits were stored.
    if (m_quantitedonnee == 0) m_quantite = kQuantiteAucune;
    m_reserveMot = ar.ReadWord();
    m_reservesMots[0] = ar.ReadDword();
    m_reservesMots[1] = ar.ReadDword();
    for (std::uint16_t* word : {&m_paiement, &m_typetva, &m_senstva, &m_brut}) *word = ar.ReadWord();
    // Complemented back: a stored 0xFFFD gives kSansDate.
    m_date = static_cast<std::uint16_t>(~ar.ReadWord());
}

int FocusFieldId(int focus)
{
    // Any negative or too large index, -1 for no focus included, gives 0.
    return focus >= 0 && focus < static_cast<int>(kChampsFocus.size()) ? kChampsFocus[static_cast<std::size_t>(focus)]
                                                                         : 0;
}

void WriteTemplates(plat::Archive& ar, const CIDObList& list, std::uint16_t version)
{
    // Only template records are collected, so the count written matches the records that follow;
    // other records of the list are not stored.
    std::vector<CEcritTemplate*> modeles;
    ForEachTemplate(list, [&](CEcritTemplate& m) { modeles.push_back(&m); });
    ar.WriteWord(static_cast<std::uint16_t>(modeles.size()));
    for (CEcritTemplate* modele : modeles) modele->Serialize(ar, version);
}

void ReadTemplates(plat::Archive& ar, CIDObList& list)
{
    // The list is emptied first, so the records read replace any it held.
    list.DeleteAll();
    const std::uint16_t n = ar.ReadWord();
    for (std::uint16_t i = 0; i < n; ++i) {
        auto modele = std::make_unique<CEcritTemplate>();
        // Reading ignores the version, so 0 is passed.
        modele->Serialize(ar, 0);
        // A code already read is dropped; the unique_ptr frees that template at the end of the
        // iteration.
        if (CodeExists(list, modele->GetName())) continue;
        std::uint16_t id = modele->GetId();
        // A damaged file may give two templates one id: the later one takes a free slot, so that the
        // earlier one stays reachable.
        if (id != 0 && list.GetById(id) != nullptr) {
            TraceMessage("template \"%s\": identifier %u taken, a free one is given\n", modele->GetName().c_str(),
                         unsigned(id));
            id = 0;
        }
        // An id of 0 lets the list pick a free slot. On any other result, such as a full list, the
        // template stays with the unique_ptr and is freed.
        if (modele->InsertInListWithId(id, list) == CIDObject::kInserted) modele.release();
    }
}

int InsertTemplate(CIDObList& list, CEcritTemplate& modele)
{
    return modele.DoInsertInList(list, true);
}

const CEcritTemplate* FindTemplateByShortcut(const CIDObList& list, int digit)
{
    const CEcritTemplate* found = nullptr;
    ForEachTemplate(list, [&](CEcritTemplate& m) {
        // The test for 0 or more keeps a negative digit from matching the templates that have no
        // shortcut (-1).
        if (found == nullptr && m.m_raccourci >= 0 && m.m_raccourci == digit) found = &m;
    });
    return found;
}

const CEcritTemplate* FindTemplateByCode(const CIDObList& list, const std::string& text)
{
    // Without this test, an empty text would match a template whose code is empty.
    if (text.empty()) return nullptr;
    // Both sides are upper-cased, so "aa1" finds "AA1".
    const std::string wanted = vizui::CopyUpper(text);
    const CEcritTemplate* found = nullptr;
    ForEachTemplate(list, [&](CEcritTemplate& m) {
        if (found == nullptr && vizui::CopyUpper(m.GetName()) == wanted) found = &m;
    });
    return found;
}

bool IsShortcutTaken(const CIDObList& list, int digit, const CEcritTemplate* self)
{
    // A negative digit means no shortcut and is never taken.
    if (digit < 0) return false;
    bool taken = false;
    // self is skipped by address, so a template being edited does not collide with its own digit.
    ForEachTemplate(list, [&](CEcritTemplate& m) { taken = taken || (&m != self && m.m_raccourci == digit); });
    return taken;
}

int CheckCompteSaisie(const CVedrinDoc& doc, const std::string& text, int side)
{
    // The placeholders are one-character account texts built from kCompteVide and kCompteMultiple
    // and rendered by CompteNumeroTexte; a typed text equal to either is accepted with 0 before
    // the engine is asked.
    const char aucun[2] = {static_cast<char>(kCompteVide), 0};
    const char multiple[2] = {static_cast<char>(kCompteMultiple), 0};
    if (text == doc.CompteNumeroTexte(aucun) || text == doc.CompteNumeroTexte(multiple)) return 0;
    return vedrin_compte_verifie_imputable(doc.GetVizadu(), text.c_str(), side);
}

void RenameTemplateCompte(CIDObList& list, const std::string& oldText, const std::string& newText)
{
    // Without this guard, every empty debit, credit and discount-account field would be filled
    // with newText.
    if (oldText.empty()) return;
    ForEachTemplate(list, [&](CEcritTemplate& m) {
        Rename(m.m_debit, oldText, newText);
        Rename(m.m_credit, oldText, newText);
        Rename(m.m_compterabais, oldText, newText);
    });
}

void RenameTemplateAnalytic(CIDObList& list, const std::string& oldText, const std::string& newText)
{
    if (oldText.empty()) return;
    ForEachTemplate(list, [&](CEcritTemplate& m) { Rename(m.m_centre, oldText, newText); });
}

void RenameTemplateTVACode(CIDObList& list, const std::string& oldText, const std::string& newText)
{
    if (oldText.empty()) return;
    ForEachTemplate(list, [&](CEcritTemplate& m) { Rename(m.m_codetva, oldText, newText); });
}

int ConvertModelesEcritures(CIDObList& list, const std::vector<std::string>& labels)
{
    int made = 0;
    // The counter is shared by all labels and only grows, so generated codes skip any code already
    // in the list: with AA1 taken, the first label without a code gets AA2.
    int counter = 0;
    for (const std::string& label : labels) {
        const labels::LibelleStandard parts = labels::SplitStored(label);
        auto modele = std::make_unique<CEcritTemplate>();
        std::string code = parts.code;
        if (code.empty()) {
            do code = kPrefixeCodeLibelle + plat::FormatC("%d", ++counter);
            while (CodeExists(list, code));
        }
        modele->SetName(code);
        modele->m_libelle = parts.libelle;
        const int data = labels::ShortcutData(parts.raccourci);
        // A data value of 1 or more is stored less one, so 3 gives shortcut 2; 0 or less leaves
        // -1.
        if (data >= 1) modele->m_raccourci = static_cast<std::int16_t>(data - 1);
        // A label whose code is taken fails here and the unique_ptr frees its template; only
        // inserted templates are counted.
        if (InsertTemplate(list, *modele) == CIDObject::kInserted) {
            modele.release();
            ++made;
        }
    }
    return made;
}
