/*
 * Turns the file's password table into the current rights and answers questions about them.
 * AppliqueDroitsOuverture writes the chosen password's rights word and journal set into the
 * journals object and the document state. The Can* checks read the current rights back through
 * Courants. They combine them with the document's merge state, cost accounting, currencies and VAT
 * options. Password texts are tested only for emptiness, and in FindSharedPassword compared
 * ignoring case.
 */
#include "vizadu/document/services/rights.h"

#include <algorithm>
#include <cctype>

#include "vizadu/document/core/vedrin_doc.h"

namespace {

bool EgauxSansCasse(const std::string& a, const std::string& b)
{
    // The sizes are compared first so std::equal never reads past b; the unsigned char cast keeps
    // toupper away from negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::uint32_t Courants(CVedrinDoc& doc)
{
    return doc.Journaux().GetCurrentRights();
}

}  // namespace

bool MotsDePasseFichier::Aucun() const
{
    return std::all_of(textes.begin(), textes.end(), [](const std::string& t) { return t.empty(); });
}

std::uint32_t GetDroitsMotDePasse(const MotsDePasseFichier& mots, int index)
{
    // An index outside 0..3, such as -1 for a file without passwords, gives full rights.
    if (index < 0 || index >= MotsDePasseFichier::kCount)
        return droits::kComplets;
    const auto i = static_cast<std::size_t>(index);
    return mots.textes[i].empty() ? droits::kComplets : mots.droits[i];
}

void AppliqueDroitsOuverture(CVedrinDoc& doc, int index)
{
    const MotsDePasseFichier& mots = doc.MotsDePasse();
    const bool valide = index >= 0 && index < MotsDePasseFichier::kCount;
    const std::uint32_t rights = GetDroitsMotDePasse(mots, index);
    CBitArray journaux;
    // Without a valid index the journal set stays as constructed.
    if (valide)
        journaux.Copy(doc.Journaux().PasswordJournals(index));
    doc.Journaux().SetCurrentRights(rights, journaux);
    doc.Etat().droits = rights;
    // -1 records that no password was used.
    doc.Etat().motDePasse = valide ? index : -1;
    // A password without the right to change the books opens them read-only.
    if ((rights & droits::kLectureSeule) != 0) doc.Etat().readOnly = 1;
}

bool CanModifyPlan(CVedrinDoc& doc)
{
    return (Courants(doc) & droits::kPlan) != 0 && !doc.IsFusionnee();
}

bool CanSeePresentation(CVedrinDoc& doc, int kind)
{
    const std::uint32_t r = Courants(doc);
    const bool vues = (r & droits::kVues) != 0;
    switch (kind) {
    // The journal is visible with the every-journal right, or when at least one journal is in the
    // current set.
    case 0: return (r & droits::kTousJournaux) != 0 || doc.Journaux().GetCurrentJournalBits().CountSet() > 0;
    case 2: return (r & droits::kBalance) != 0;
    case 3: return (r & droits::kExtraits) != 0;
    case 4: case 5: case 23: return (r & droits::kBilan) != 0;
    case 9: return vues && doc.Listes().monnaies.GetCount() > 0;
    case 12: return vues && (doc.Options().options & (OptionsFichier::kTVACodes | OptionsFichier::kTVAComptes)) != 0;
    case 17: return vues && doc.IsAnalytique() != 0;
    default: return true;
    }
}

bool CanEditPresentation(CVedrinDoc& doc, bool modeModification)
{
    const std::uint32_t r = Courants(doc);
    switch (doc.GetPresentationKind()) {
    case 0: return (r & droits::kEcritures) != 0;
    // The chart is editable only in modification mode, and never for a merged document.
    case 1: return (r & droits::kPlan) != 0 && !doc.IsFusionnee() && modeModification;
    case 14: case 18: return (r & droits::kPlan) != 0 && !doc.IsFusionnee();
    default: return true;
    }
}

bool CanSeeSoldes(CVedrinDoc& doc)
{
    return (Courants(doc) & droits::kVues) != 0;
}

bool AllPasswordsSeeSoldes(const MotsDePasseFichier& mots)
{
    // This goes through GetDroitsMotDePasse, so an empty password counts as able to see balances.
    for (int i = 0; i < MotsDePasseFichier::kCount; ++i)
        if ((GetDroitsMotDePasse(mots, i) & droits::kVues) == 0)
            return false;
    return true;
}

int FindSharedPassword(const MotsDePasseFichier& mots, const std::string& autreUtilise)
{
    if (autreUtilise.empty())
        return -1;
    for (int i = 0; i < MotsDePasseFichier::kCount; ++i) {
        const std::string& t = mots.textes[static_cast<std::size_t>(i)];
        if (!t.empty() && EgauxSansCasse(t, autreUtilise))
            return i;
    }
    return -1;
}
