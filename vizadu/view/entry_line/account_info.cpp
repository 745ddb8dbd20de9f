/*
 * Builds and paints the two rectangles above the entry line's account fields. InfoDuCote turns a
 * field's text into an InfoCompte: the multiple-entry placeholder, a found account or an unknown
 * one. TexteSolde turns that InfoCompte into the balance text. DrawAccountInfo paints a title and
 * a balance into one side taken from RectanglesInfo, and calls TitreRaccourci when a title is too
 * wide and shortening is asked for. The functions keep no state of their own.
 */
#include "vizadu/view/entry_line/account_info.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/subtitle.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/entry/field_parsing.h"
#include "vizadu/text/folding.h"
#include "vizadu/ui/system_colours.h"

namespace ventry {

namespace {

constexpr int kSousTotal = 40306;        // "Sous-total"
constexpr int kCompteInexistant = 41032;  // "Le compte n'existe pas"
constexpr int kSensDebit = 40984;         // "D"
constexpr int kSensCredit = 40985;        // "C"
constexpr std::size_t kLongueurSousTotal = 25;
constexpr std::size_t kLongueurTitreMax = 121;
constexpr std::size_t kFinTitre = 10;      // characters of the title's end kept when shortened
constexpr int kMargeTitre = 8;             // a shortened title is this much narrower than its side
constexpr std::uint32_t kSansSolde = 0x38;  // title, group and mirror accounts
constexpr const char* kSoldesCaches = "***************";

// Also true for an empty string, so an empty field counts as blank: it gets no lookup and no "does
// not exist" title.
bool Blanc(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

InfoCompte InfoDuCote(CVedrinDoc& doc, const std::string& text)
{
    InfoCompte info;
    // The placeholder match ignores case and accents. Its balance goes out with avecSens, so
    // TexteSolde shows it as an absolute value followed by a side letter.
    if (vizui::CompareNoCaseNoAccents(text, entryline::TextePlaceholderMultiple(doc)) == 0) {
        info.sorte = InfoCompte::kMultiple;
        info.titre = rc::LoadString(kSousTotal).substr(0, kLongueurSousTotal);
        info.avecSolde = true;
        info.solde = doc.EntryRoad().GetSoldeMultiple();
        info.avecSens = true;
        return info;
    }
    std::string number = text;
    Compte* account = nullptr;
    int index = -1;
    // The lookup needs the document's core, a non-blank text, a zero return and a non-null
    // account. Any failure falls through to the unknown-account case below.
    if (doc.GetVizadu() != nullptr && !Blanc(number) &&
        vedrin_compte_cherche_sans_blancs(number.data(), &account, doc.GetVizadu(), &index, true) == 0 &&
        account != nullptr) {
        const ReglagesSousTitre& reglages = doc.SousTitreReglages();
        info.sorte = InfoCompte::kTrouve;
        info.titre = doc.GetCompteTitre(*account);
        // Debit minus credit: 300 debit and 500 credit give -200. That becomes 200 when
        // IsSaisieCategorieBloquee holds for the category under the settings' liability and
        // revenue signs.
        info.solde = account->debit - account->credit;
        if (IsSaisieCategorieBloquee(account->category, reglages.signePassif, reglages.signeRevenu)) info.solde = -info.solde;
        info.flags = account->flags;
        // avecSens stays false here, so a shown balance keeps its sign rather than getting a side
        // letter.
        info.avecSolde = (account->flags & kSansSolde) == 0;
        return info;
    }
    // Blank text leaves kAucun with an empty title, which TexteSolde turns into no balance at all.
    if (!Blanc(text)) info.titre = rc::LoadString(kCompteInexistant);
    return info;
}

std::string TexteSolde(CVedrinDoc& doc, const InfoCompte& info, bool canSeeBalances)
{
    // An empty title means nothing is shown, whatever avecSolde says; an unknown account has a
    // title but no avecSolde.
    if (!info.avecSolde || info.titre.empty()) return {};
    if (!canSeeBalances) return kSoldesCaches;
    std::string text;
    // With avecSens the amount is written without its sign and the side follows: -150 gives the
    // amount 150 then " D", 150 gives " C", and zero gets no letter.
    MontantToCStringFmt(doc.Formats().montant, info.avecSens ? std::abs(info.solde) : info.solde, &text, -1, false);
    if (info.avecSens && info.solde != 0) {
        text += ' ';
        text += rc::LoadString(info.solde < 0 ? kSensDebit : kSensCredit);
    }
    return text;
}

std::string TitreRaccourci(const std::string& title, int rectWidth, const std::function<int(const std::string&)>& width)
{
    // A title that fits, or one no longer than the 10 kept characters, comes back unchanged, even
    // when it is too wide.
    if (width(title) <= rectWidth || title.size() <= kFinTitre) return title;
    std::string tail = "...";
    tail.append(title, title.size() - kFinTitre, kFinTitre);
    // The lead is capped both by the characters before the tail and by 121 - 10 = 111.
    const std::size_t most = std::min(title.size() - kFinTitre, kLongueurTitreMax - kFinTitre);
    std::size_t lead = 0;
    while (lead < most && width(std::string(title, 0, lead + 1).append(tail)) <= rectWidth - kMargeTitre) ++lead;
    return std::string(title, 0, lead).append(tail);
}

std::array<ui::Rect, 2> RectanglesInfo(const ui::Rect& debitField, int rowTop)
{
    const int x2 = debitField.right;
    // With x2 = 300 the debit side spans 0 to 300 and the credit side 300 to 600. Both run from y
    // 0 to rowTop.
    return {ui::Rect{0, 0, x2, rowTop}, ui::Rect{x2, 0, 2 * x2, rowTop}};
}

void DrawAccountInfo(ui::DC& dc, const ui::Rect& side, const std::string& title, const std::string& balance,
                     bool shorten)
{
    // For top 0 and bottom 40: middle is 20, the upper half runs 1 to 20, the lower half 21 to 39,
    // and the dividing line fills row 20.
    const ui::Rect inner{side.left + 2, side.top, side.right - 2, side.bottom};
    const int middle = (inner.top + inner.bottom) / 2;
    const ui::Rect upper{inner.left, inner.top + 1, inner.right, middle};
    const ui::Rect lower{inner.left, middle + 1, inner.right, inner.bottom - 1};
    // RestoreDC(-1) undoes this save, giving the caller back its background mode and text colour.
    dc.SaveDC();
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(vizui::kWindowTextColour);
    dc.FillSolidRect(upper, vizui::kButtonFaceColour);
    const auto width = [&dc](const std::string& text) { return dc.GetTextExtent(text).cx; };
    const unsigned single = ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX;
    // A too-wide title is shortened only when shorten is set; otherwise it is left-aligned so that
    // its start stays visible.
    if (width(title) <= upper.Width())
        dc.DrawText(title, upper, single | ui::DT_CENTER);
    else if (shorten)
        dc.DrawText(TitreRaccourci(title, upper.Width(), width), upper, single | ui::DT_CENTER);
    else
        dc.DrawText(title, upper, single | ui::DT_LEFT);
    dc.FillSolidRect(lower, vizui::kButtonFaceColour);
    if (!balance.empty()) dc.DrawText(balance, lower, single | ui::DT_RIGHT);
    // The outline and the dividing line come after the fills so that the fills do not paint over
    // them.
    dc.FrameRect(inner, ui::Brush{false, vizui::kButtonShadowColour});
    dc.FillSolidRect({inner.left, middle, inner.right, middle + 1}, vizui::kButtonShadowColour);
    dc.RestoreDC(-1);
}

}  // namespace ventry
