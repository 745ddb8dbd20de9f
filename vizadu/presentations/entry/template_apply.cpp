/*
 * Copies an entry template into the journal's entry line, and decides which template a shortcut
 * digit or a typed label selects. ApplyEntryTemplate writes the texts through Remplissage, which
 * skips empty texts and fields the line lacks and remembers a caret marker. Along the way it
 * pushes the debit and credit accounts into the working entry. It then sets the VAT state through
 * ApplyTVA and the payment mode, and finally places the cursor. TemplateForShortcut and
 * TemplateForLabel only read the document's option flags and look the template up in its list.
 */
#include "vizadu/presentations/entry/template_apply.h"

#include <array>

#include "platform/base/cformat.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/document/templates/standard_labels.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/presentations/entry/field_ids.h"
#include "vizadu/text/date_text.h"

namespace entryline {
namespace {

constexpr int kChampCompte2 = 108;
constexpr int kChampLibelle2 = 109;
constexpr int kChampCentre = 129;
constexpr int kChampQuantite = 130;
constexpr int kChampPeriode = 131;
// Indexed by the template's old VAT kind. Kinds 0 and 1 keep their number, kind 2 gives mode 3,
// kind 3 gives mode 2 (kModeAchatPaiement) and kind 4 gives mode 5 (kModeVenteEncaissement).
constexpr std::array<int, 5> kModesTypeTVA{0, 1, 3, 2, 5};

// Writes the template's texts into the line; the last text with a caret marker keeps its position.
class Remplissage {
public:
    // Holds a reference only, so the line must outlive the filler.
    explicit Remplissage(LigneModele& line) : m_line(line) {}

    // An empty text leaves the field as it was.
    void Texte(int id, std::string text)
    {
        // Only HasField is checked here, so callers that skip IsFieldOpen also write fields that
        // are shown but closed.
        if (text.empty() || !m_line.HasField(id)) return;
        // The text is a copy, so the marker is removed before the field gets it. The position is
        // kept without its field, and ApplyEntryTemplate later applies it to whatever field takes
        // the focus.
        if (const std::size_t at = labels::TakeCaretMarker(text); at != std::string::npos) m_caret = at;
        m_line.SetFieldText(id, text);
    }
    std::size_t Caret() const { return m_caret; }

private:
    LigneModele& m_line;
    std::size_t m_caret = std::string::npos;
};

// Returns the document's own formatting of the amount, as a new string.
std::string Montant2Texte(const CVedrinDoc& doc, Montant value)
{
    std::string text;
    FormatMontant(doc, value, text, -1, true);
    return text;
}

void ApplyTVA(CVedrinDoc& doc, const CEcritTemplate& modele, LigneModele& line)
{
    // With VAT codes the template's code decides. Without them, its old VAT kind is mapped to a
    // mode.
    if ((doc.Options().options & kOptionCodesTVA) != 0) {
        bool codeChoisi = false;
        // An empty code clears the line's code to 0. "^" keeps the line's current code. An unknown
        // code also leaves the code unchanged.
        if (modele.m_codetva.empty()) {
            line.SetTVACode(0);
        } else if (modele.m_codetva != "^") {
            if (const CTVACode* code = FindTVACode(doc, modele.m_codetva)) {
                line.SetTVACode(code->GetId());
                codeChoisi = true;
            }
        }
        // The net or gross choice is taken only with a code actually set, and only for a template
        // without payment (m_paiement 0).
        if (codeChoisi && modele.m_paiement == 0) line.SetBrut(modele.m_brut != 0);
    } else {
        const int mode = ModeOfTypeTVA(modele.m_typetva);
        // For example, kind 4 maps to mode 5, which is dropped when kOptionSansTypes25 is set. An
        // out-of-range kind gives -1, and the entry type stays as it was.
        const bool refuse = (doc.Options().options & kOptionSansTypes25) != 0 &&
                            (mode == kModeAchatPaiement || mode == kModeVenteEncaissement);
        if (mode >= 0 && !refuse) line.SetEntryType(mode);
    }
}

}  // namespace

int ModeOfTypeTVA(int typeTVA)
{
    // Negative kinds and kinds of 5 or more give -1, never an index outside the table.
    return typeTVA >= 0 && typeTVA < static_cast<int>(kModesTypeTVA.size()) ? kModesTypeTVA[static_cast<std::size_t>(typeTVA)]
                                                                            : -1;
}

ModeleApplique ApplyEntryTemplate(CVedrinDoc& doc, const CEcritTemplate& modele, LigneModele& line, int fallbackField)
{
    ModeleApplique result;
    // A line under modification is left untouched: the result has applique false and champ 0.
    if (doc.EntryRoad().IsModifyingLine() != 0) return result;
    result.applique = true;
    // Read before any write, as the cursor's fallback when the template names no usable field.
    const int focusBefore = line.GetFocusedFieldId();
    Remplissage fill(line);
    Ecriture& entry = doc.EntryRoad().Saisie().ecriture;

    // kDateGarde keeps the date, kDateDuJour writes today's date, and any other value empties the
    // field.
    if (line.IsFieldOpen(kChampDate) && modele.m_date != CEcritTemplate::kDateGarde)
        line.SetFieldText(kChampDate,
                          modele.m_date == CEcritTemplate::kDateDuJour ? doc.FormatDate(vizui::GetToday()) : std::string());
    if (line.IsFieldOpen(kChampDebit) && !modele.m_debit.empty()) {
        fill.Texte(kChampDebit, modele.m_debit);
        // The field is read back rather than taking the template's text, so the entry gets the
        // text without its caret marker.
        entry.SetCompteDebit(line.GetFieldText(kChampDebit).c_str());
    }
    if (line.IsFieldOpen(kChampCredit) && !modele.m_credit.empty()) {
        fill.Texte(kChampCredit, modele.m_credit);
        entry.SetCompteCredit(line.GetFieldText(kChampCredit).c_str());
    }
    if (line.IsFieldOpen(kChampPiece)) fill.Texte(kChampPiece, modele.m_piece);
    // The label and the foreign amount below are written without the open-field check the others
    // get.
    fill.Texte(kChampLibelle, modele.m_libelle);
    if (modele.m_montant != 0 && line.IsFieldOpen(kChampBase))
        fill.Texte(kChampBase, Montant2Texte(doc, modele.m_montant));
    if (modele.m_montantme != 0) fill.Texte(kChampDevise, Montant2Texte(doc, modele.m_montantme));

    ApplyTVA(doc, modele, line);
    // Runs after ApplyTVA, so a payment template's mode replaces the VAT mode. It does so even
    // when kOptionSansTypes25 would refuse that mode from a VAT kind.
    if (modele.m_paiement == 1 || modele.m_paiement == 2) {
        line.SetEntryType(modele.m_paiement == 1 ? kModeVenteEncaissement : kModeAchatPaiement);
        fill.Texte(kChampCompte2, modele.m_compterabais);
        fill.Texte(kChampLibelle2, modele.m_texterabais);
    }

    fill.Texte(kChampCentre, modele.m_centre);
    // The period is always formatted, so a period of 0 still writes "0" over the field.
    fill.Texte(kChampPeriode, plat::FormatC("%d", static_cast<int>(modele.m_periode)));
    if (modele.m_quantite != kQuantiteAucune) {
        std::string text;
        FormatQuantite(doc, modele.m_quantite, text, -1, true);
        fill.Texte(kChampQuantite, text);
    }

    int target = FocusFieldId(modele.m_focus);
    // The template's field wins if the line has it. Otherwise the field focused before filling is
    // used if positive, else fallbackField. A target of 0 leaves the cursor where it is.
    if (target == 0 || !line.HasField(target)) target = focusBefore > 0 ? focusBefore : fallbackField;
    result.champ = target;
    result.caret = fill.Caret() != std::string::npos;
    // With no marker, Caret() is npos, and the whole text of the field is selected.
    if (target != 0) line.PlaceCaret(target, fill.Caret());
    return result;
}

const CEcritTemplate* TemplateForShortcut(const CVedrinDoc& doc, int focusedField, int digit)
{
    const std::uint32_t flags = doc.Etat().optionsSaisie;
    if ((flags & kSaisieModeleParRaccourci) == 0) return nullptr;
    // Ctrl+digit yields no template in the label field when both standard-label flags are set, or
    // in the amount field when memories use the shortcut. For example, flags 0x1A0 give null in
    // the label field but look the digit up in the debit field.
    const bool libelle = focusedField == kChampLibelle && (flags & kSaisieLibellesStandards) != 0 &&
                         (flags & kSaisieLibelleParRaccourci) != 0;
    const bool memoire = focusedField == kChampBase && (flags & kSaisieMemoireParRaccourci) != 0;
    if (libelle || memoire) return nullptr;
    return FindTemplateByShortcut(doc.Listes().modeles, digit);
}

const CEcritTemplate* TemplateForLabel(const CVedrinDoc& doc, const std::string& label)
{
    // The label is taken as a template code only while the old standard-label lists are off.
    if ((doc.Etat().optionsSaisie & kSaisieLibellesStandards) != 0) return nullptr;
    return FindTemplateByCode(doc.Listes().modeles, label);
}

}  // namespace entryline
