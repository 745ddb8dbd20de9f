#include "vizadu/view/entry_line/row_operations.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

constexpr int kRadioPremier = 1001;
constexpr int kCompte = 1005;
constexpr int kOui = 6;
constexpr int kNon = 7;
constexpr std::uint32_t kSuppressionLimitee = 0x10000;  // option word: no deletion of later entries

const Ecriture* At(PtrList* list, int i) { return static_cast<const Ecriture*>(PtrListAt(list, i)); }

// The run of VAT-closing entries around line.
void BlocClotureTVA(PtrList* list, int line, int& first, int& last)
{
    const int count = vedrin_liste_nombre(list);
    first = last = line;
    if (!At(list, line)->IsClotureTVA()) return;
    while (first > 0 && At(list, first - 1)->IsClotureTVA()) --first;
    while (last + 1 < count && At(list, last + 1)->IsClotureTVA()) ++last;
}

}  // namespace

CDelEcritDlg::CDelEcritDlg(int options, std::array<int, 4> counts)
    : ui::Dialog(TemplateOf(IDD_DEL_ECRIT)), m_options(options), m_counts(counts) {}

bool CDelEcritDlg::OnInitDialog()
{
    const int removed[4] = {0, kSansGroupe, kSansPosterieures, kSansClotureTVA};
    for (int c = 0; c < 4; ++c) EnableDlgItem(kRadioPremier + c, (m_options & removed[c]) == 0);
    CheckRadioButton(kRadioPremier, kRadioPremier + 3, kRadioPremier + choice);
    m_countFormat = GetDlgItemText(kCompte);
    ShowCount();
    return true;
}

void CDelEcritDlg::ShowCount()
{
    SetDlgItemText(kCompte, plat::FormatText(m_countFormat, {m_counts[static_cast<std::size_t>(choice)]}));
}

bool CDelEcritDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    if (ui::HighWord(wParam) == ui::BN_CLICKED && id >= kRadioPremier && id < kRadioPremier + 4) {
        choice = id - kRadioPremier;
        ShowCount();
        return true;
    }
    if (ui::HighWord(wParam) == ui::BN_CLICKED && (id == kOui || id == kNon)) {
        EndDialog(id);
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

int DeleteEntryLine(CVedrinDoc& doc, int line, const RowOperationHost& host)
{
    CEntryRoad& road = doc.EntryRoad();
    PtrList* list = doc.Selection();
    if (list == nullptr || line < 0 || line >= vedrin_liste_nombre(list)) return 1;
    int first = line, last = line;
    if (int refusal = road.CheckSuppressionLigne(line, &first, &last)) {
        if (host.showError) host.showError(refusal);
        return refusal;
    }
    const int count = vedrin_liste_nombre(list);
    int vatFirst = line, vatLast = line;
    BlocClotureTVA(list, line, vatFirst, vatLast);
    int options = 0;
    if (!At(list, line)->IsClotureTVA()) options |= kSansClotureTVA;
    if (doc.Options().options & kSuppressionLimitee) options |= kSansPosterieures;
    if (first == last) options |= kSansGroupe;
    const std::array<int, 4> counts{1, last - first + 1, count - first, vatLast - vatFirst + 1};
    int choice = kSeulementCliquee;
    if (!host.askDelete || host.askDelete(options, counts, choice) != kOui) return 1;

    int result = 0;
    switch (choice) {
    case kSeulementCliquee: result = road.SupprimeEcritureSelection(line); break;
    case kGroupeMultiple: result = road.SupprimeEcrituresSelection(first, last, -1); break;
    case kPosterieures: {
        const std::string question = plat::FormatText(rc::LoadString(IDS_DELETE_LATER_QUESTION), {count - first - 1});
        if (!host.ask || host.ask(question) != kOui) return 1;
        result = road.SupprimeEcrituresSelection(first, count - 1, -1);
        break;
    }
    case kClotureTVA: result = road.SupprimeBlocClotureTVA(line); break;
    default: return 1;
    }
    if (result == 0) {
        // Every deletion is a change of the books: marked for the save and shown at once.
        doc.SetModifiedKind(0);
    } else if (host.showError) {
        host.showError(result);
    }
    if (host.redrawAll) host.redrawAll();
    return result;
}

}  // namespace ventry
