/*
 * Lays out, checks and paints the entry line's row of VAT entry-type radio buttons, and writes the
 * chosen type into the entry road's working line. The free functions compute the button positions,
 * the group frames and the suggested type from plain values, without touching any window.
 * CEntryTypeRow applies those results to the bar's controls. OnInitDialog must run first: it sets
 * m_ready only when the file keeps VAT on accounts and all five buttons exist, and Layout, Paint,
 * OnCommand and AutoSelectEntryType return at once while it is false. A click and
 * AutoSelectEntryType both go through SetEntryType, which stores the type and then calls Layout.
 */
#include "vizadu/view/entry_line/entry_type_row.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/presentations/entry/template_apply.h"
#include "vizadu/ui/system_colours.h"
#include "vizadu/view/entry_line/vat_panel.h"

namespace ventry {

namespace {

constexpr int kEcartBoutons = 7;     // pixels from the margin to the first button
constexpr int kEcartGroupes = 14;    // pixels more between two framed groups
constexpr int kMargeCadre = 5;       // a frame's distance to its buttons, left, above and below
constexpr int kHauteurLegende = 14;  // pixels of the caption's patch and font
constexpr int kLegendeTVA = 40808;   // "TVA"
constexpr int kEcartNetBrut = 5;     // net and gross start this far after the last type button
// The margin of the row: the view's margin column, narrower when the line has a VAT-code combo.
constexpr int kMargeLigne = 18, kMargeLigneCodes = 5;

// These are the types that offer net or gross. No button of kBoutonsType stands for 4 or 6, so
// those two come only from the working line.
bool TypeNetBrut(int type) { return type == 1 || type == 3 || type == 4 || type == 6; }
bool AchatOuVente(int id) { return id == kRadioAchat || id == kRadioVente; }

// The left, top and bottom edges stand kMargeCadre off the buttons, but the right edge is only 1
// pixel past the last button. For example, buttons {10,20,60,36} and {70,20,120,36} give the frame
// {5,15,121,41}.
ui::Rect Cadre(const ui::Rect& first, const ui::Rect& last)
{
    return {first.left - kMargeCadre, first.top - kMargeCadre, last.right + 1, last.bottom + kMargeCadre};
}

}  // namespace

// Example with margin 18 and every width 50: normal sits at 25, invoice at 25+50+14=89, return at
// 139, purchase at 139+50+14=203 and sale at 253.
RangTypes DisposeRangTypes(int entryType, std::uint32_t options, int margin, const std::array<int, 5>& widths)
{
    RangTypes row;
    row.shown = entryType >= 0;
    const bool achatVente = (options & entryline::kOptionSansTypes25) == 0;
    int x = margin + kEcartBoutons;
    for (std::size_t i = 0; i < kBoutonsType.size(); ++i) {
        const BoutonType& button = kBoutonsType[i];
        if (button.id == kRadioFacture || button.id == kRadioAchat) x += kEcartGroupes;
        // A hidden button still advances x (next line), so hiding purchase and sale leaves the
        // other buttons where they were. With a negative entryType, row.shown is false and no
        // button is visible.
        row.boutons[i] = {button.id, x, row.shown && (achatVente || !AchatOuVente(button.id)), button.type == entryType};
        x += widths[i];
    }
    row.totalAutoEnabled = entryType == 0;
    // Net or gross needs a shown row, a net/gross type, and a file that does not use the net-rate
    // method.
    row.netBrutShown = row.shown && TypeNetBrut(entryType) && (options & OptionsFichier::kMethodeTauxNet) == 0;
    return row;
}

// The caption patch runs from top-7 to top+7 of the frame. For example, a frame at left 5, top 15
// with captionWidth 20 gives the patch {11,8,37,22}. The first frame gets an empty rect, which
// Paint skips.
std::vector<CadreType> CadresTypes(const std::array<ui::Rect, 5>& buttons, bool achatVente, int captionWidth)
{
    auto withCaption = [captionWidth](ui::Rect frame) {
        const ui::Rect caption{frame.left + 6, frame.top - kHauteurLegende / 2, frame.left + 6 + captionWidth + 6,
                               frame.top + kHauteurLegende / 2};
        return CadreType{frame, caption};
    };
    std::vector<CadreType> frames{{Cadre(buttons[0], buttons[0]), {}}, withCaption(Cadre(buttons[1], buttons[2]))};
    if (achatVente) frames.push_back(withCaption(Cadre(buttons[3], buttons[4])));
    return frames;
}

// A non-empty vatAccount string marks a VAT account. Credit is tested after debit and overwrites
// it: a credit asset account with a VAT account gives 3 whatever the debit is. Without such a
// credit account, the debit's result stays.
int TypeDesComptes(const Compte* debit, const Compte* credit)
{
    constexpr int kFacture = 1, kRetour = 3;
    int type = 0;
    if (debit != nullptr && debit->vatAccount[0] != 0) type = (debit->category & (kCatActif | kCatCharge)) != 0 ? kFacture : kRetour;
    if (credit != nullptr && credit->vatAccount[0] != 0)
        type = (credit->category & (kCatPassif | kCatProduit)) != 0 ? kFacture : kRetour;
    return type;
}

CEntryTypeRow::CEntryTypeRow(CVedrinDoc& doc, ui::Dialog& bar, entryline::CEntryCommit& commit, CVatPanel& vat)
    : m_doc(doc), m_bar(bar), m_commit(commit), m_vat(vat)
{
}

int CEntryTypeRow::EntryType() const { return m_doc.EntryRoad().Saisie().tva.typeTVA; }

std::uint32_t CEntryTypeRow::Options() const { return m_doc.Options().options; }

void CEntryTypeRow::OnInitDialog()
{
    m_ready = (Options() & OptionsFichier::kTVAComptes) != 0;
    // Layout and Paint dereference GetDlgItem for the five buttons without a check; that relies on
    // this test having found them all.
    for (const BoutonType& button : kBoutonsType) m_ready = m_ready && m_bar.GetButton(button.id) != nullptr;
    Layout();
}

void CEntryTypeRow::Layout()
{
    if (!m_ready) return;
    const int type = EntryType();
    std::array<int, 5> widths{};
    for (std::size_t i = 0; i < kBoutonsType.size(); ++i) widths[i] = m_bar.GetDlgItem(kBoutonsType[i].id)->GetRect().Width();
    // The VAT-code layout uses the narrower margin.
    const int margin = (Options() & OptionsFichier::kTVACodes) != 0 ? kMargeLigneCodes : kMargeLigne;
    const RangTypes row = DisposeRangTypes(type, Options(), margin, widths);
    // This is the right edge of the last visible button. It stays 0 only when no button shows, and
    // then net/gross are hidden anyway.
    int end = 0;
    for (const PlaceBoutonType& place : row.boutons) {
        ui::Window* button = m_bar.GetDlgItem(place.id);
        const ui::Rect r = button->GetRect();
        // Only the horizontal position changes; the top and height come from the template.
        button->MoveWindow({place.left, r.top, place.left + r.Width(), r.bottom});
        button->ShowWindow(place.visible);
        m_bar.CheckDlgButton(place.id, place.checked ? 1 : 0);
        if (place.visible) end = place.left + r.Width();
    }
    m_bar.EnableDlgItem(kCheckTotalAuto, row.totalAutoEnabled);
    // Net or gross, one above the other, after the last type button shown.
    for (int id : {kRadioNet, kRadioBrut}) {
        ui::Window* radio = m_bar.GetDlgItem(id);
        // A template without net/gross radios simply skips them.
        if (radio == nullptr) continue;
        const ui::Rect r = radio->GetRect();
        radio->MoveWindow({end + kEcartNetBrut, r.top, end + kEcartNetBrut + r.Width(), r.bottom});
        radio->ShowWindow(row.netBrutShown);
    }
    // The VAT panel shows the working line's own gross flag, not the radio last clicked.
    m_vat.SetGrossNet(m_doc.EntryRoad().Saisie().brut);
    // The frames follow the buttons; a row that went leaves its frames behind unless repainted.
    m_bar.Invalidate();
}

void CEntryTypeRow::SetEntryType(int type)
{
    LigneSaisie& state = m_doc.EntryRoad().Saisie();
    // The line becomes dirty only on a real change, but the type is written every time.
    if (state.tva.typeTVA != type) m_commit.SetEntryDirty();
    state.tva.typeTVA = static_cast<std::uint16_t>(type);
    // The second account and the amount due belong to payments and receipts.
    for (int id : {108, 109, 110})
        if (ui::Edit* field = m_bar.GetEdit(id)) field->SetReadOnly(type != 2 && type != 5);
    Layout();
}

bool CEntryTypeRow::OnCommand(int id, int code, bool readOnly)
{
    if (!m_ready || code != ui::BN_CLICKED) return false;
    const bool ours = id == kRadioNet || id == kRadioBrut ||
                      std::any_of(kBoutonsType.begin(), kBoutonsType.end(), [id](const BoutonType& b) { return b.id == id; });
    if (!ours) return false;
    // The click is refused: Layout checks the buttons from the stored type again, so the radio the
    // user clicked does not stay checked.
    if (readOnly) {
        Layout();
        return true;
    }
    if (id == kRadioNet || id == kRadioBrut) {
        // Gross is 1 and net is 0. This leaves the entry type alone and does not go through
        // SetEntryType.
        m_vat.SetGrossNet(id == kRadioBrut ? 1 : 0);
        m_commit.SetEntryDirty();
        return true;
    }
    // This blocks AutoSelectEntryType until ForgetChosenType clears it.
    m_chosenByHand = true;
    for (const BoutonType& button : kBoutonsType)
        if (button.id == id) SetEntryType(button.type);
    return true;
}

void CEntryTypeRow::AutoSelectEntryType(const std::string& debit, const std::string& credit)
{
    // The automatic type applies only when the option is set and the file does not use VAT codes.
    if (!m_ready || (Options() & kOptionTypeAutomatique) == 0 || (Options() & OptionsFichier::kTVACodes) != 0) return;
    if (m_chosenByHand || m_doc.EntryRoad().IsModifyingLine() || m_doc.EntryRoad().GetStateMulti() == entryline::kMultiDerniere)
        return;
    const auto find = [this](const std::string& text) -> const Compte* {
        Compte* account = nullptr;
        int index = -1;
        // An empty text, or no engine, counts as an account without a VAT account. A nonzero
        // return from vedrin_compte_cherche also yields nullptr.
        if (text.empty() || m_doc.GetVizadu() == nullptr) return nullptr;
        return vedrin_compte_cherche(text.c_str(), &account, m_doc.GetVizadu(), &index) == 0 ? account : nullptr;
    };
    // When neither account is found, this sets type 0, which makes the line dirty if another type
    // was there.
    SetEntryType(TypeDesComptes(find(debit), find(credit)));
}

void CEntryTypeRow::Paint(ui::DC& dc) const
{
    if (!m_ready || EntryType() < 0) return;
    std::array<ui::Rect, 5> buttons{};
    for (std::size_t i = 0; i < kBoutonsType.size(); ++i) buttons[i] = m_bar.GetDlgItem(kBoutonsType[i].id)->GetRect();
    const std::string caption = rc::LoadString(kLegendeTVA);
    ui::Font font;
    font.face = "Arial";
    font.height = kHauteurLegende;
    dc.SaveDC();
    dc.SelectFont(font);
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(vizui::kWindowTextColour);
    const bool achatVente = (Options() & entryline::kOptionSansTypes25) == 0;
    // The caption is measured with the font selected above, so the patch fits the drawn text.
    for (const CadreType& frame : CadresTypes(buttons, achatVente, dc.GetTextExtent(caption).cx)) {
        dc.FrameRect(frame.frame, ui::Brush{false, vizui::kButtonShadowColour});
        if (frame.caption.IsEmpty()) continue;
        dc.FillSolidRect(frame.caption, vizui::kButtonFaceColour);
        dc.DrawText(caption, frame.caption, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
    }
    // RestoreDC(-1) undoes the font, background mode and text colour set after the SaveDC above.
    dc.RestoreDC(-1);
}

}  // namespace ventry
