/*
 * Builds the three read-only entry-list dialogs on ResizableDialog. Each constructor hands the
 * base its resource template and anchor table, and OnInitDialog fills the list once the window
 * exists. The other-programs list and the refused list drive a CEcritureListCtrl bound to control
 * 117 with the six basic columns. The heading list fills a plain list view with its own fixed
 * columns. The refused list holds a reference to the caller's records and rebuilds its rows from
 * them whenever a box changes; it reads the selected row's record back through the item data to
 * show file, line and error, and the export walks the same records through the same Passe filter.
 */
#include "vizadu/view/entry_lists/entry_list_dialogs.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/base/cformat.h"
#include "platform/base/text.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/ui/error_messages.h"

namespace ventries {
namespace {

// Id of the list control in all three templates; both anchor tables and CListEcrituresDlg use it.
constexpr int kListe = 117;
// An entry is from another program when any one of these three bits is set; Montre requires at
// least one of them.
constexpr unsigned kFlagsProvenance = 0x4000 | 0x8000 | 0x80000000u;  // invoicing, payroll, banking
constexpr unsigned kFlagProtege = 0x400000;                            // protected origin
constexpr unsigned kFlagLibere = 0x40000;                              // released for the books
// Refusal string ids that Passe compares with CEcritureErr::erreur; any other id passes neither
// box.
constexpr int kErrHorsPeriode = 41016;
constexpr int kErrPeriodeGelee = 41153;
constexpr int kErrVerrouFiduciaire = 41155;
// String ids of the export dialog's title and filter, and of the warning shown when the export
// file cannot be written.
constexpr int kIdsExporterTitre = 40452;
constexpr int kIdsExporterFiltre = 40463;
constexpr int kIdsFichierNonOuvert = 43319;

// Each table pairs a control id with its anchor code for the resizable base, starts with the list
// and ends with {0, 0}.
constexpr vizui::AnchorPair kAncresProvenance[] = {{kListe, 10}, {161, 15}, {57670, 15}, {1, 15}, {0, 0}};
constexpr vizui::AnchorPair kAncresRefusees[] = {{kListe, 10}, {158, 12}, {101, 12}, {163, 15}, {102, 15},
                                                {159, 12}, {103, 12}, {162, 12}, {116, 12}, {118, 12},
                                                {161, 15}, {57670, 15}, {1, 15}, {0, 0}};
constexpr vizui::AnchorPair kAncresEcritures[] = {{kListe, 10}, {0, 0}};

// Dereferences the template found for a resource id, so each id passed here must name a template
// in the module.
const rc::DialogTemplate& Gabarit(int id) { return *rc::FindDialog(id); }

}  // namespace

// Entries of the other programs ---------------------------------------------------------------------

CListEcrSimple::CListEcrSimple(CVedrinDoc& doc)
    : vizui::ResizableDialog(Gabarit(kTemplateListeProvenance), kAncresProvenance, kTemplateListeProvenance, true),
      m_doc(doc)
{
}

// Example: 0x8000 | 0x400000 (payroll, protected, not released) is hidden, and adding 0x40000
// shows it; 0x4000 alone is shown; 0 is hidden.
bool CListEcrSimple::Montre(std::uint32_t flags)
{
    return (flags & kFlagsProvenance) != 0 && ((flags & kFlagProtege) == 0 || (flags & kFlagLibere) != 0);
}

bool CListEcrSimple::OnInitDialog()
{
    // The base runs first so that the list control exists before Bind and Init.
    const bool focus = vizui::ResizableDialog::OnInitDialog();
    m_liste.Bind(*this, kListe);
    m_liste.Init(m_doc, kColDate | kColDebit | kColCredit | kColPiece | kColLibelle | kColSomme, false);
    if (Vizadu* core = m_doc.GetVizadu()) {
        // Each accepted entry keeps its position in the walk as its record's m_index.
        PtrListWalk<Ecriture>(&core->ecritures, 0, [this](Ecriture* entry, int index) {
            if (Montre(entry->flags)) m_liste.AddEntry(*entry, index);
            return true;
        });
    }
    // Columns are sized once, after every row has been added.
    m_liste.ResizeColumns();
    return focus;
}

// Refused entries -----------------------------------------------------------------------------------

CListEcritDlg::CListEcritDlg(int genre, bool horsPeriode, bool periodeBloquee, CVedrinDoc& doc,
                             const std::vector<CEcritureErr>& refusees)
    : vizui::ResizableDialog(Gabarit(kTemplateListeRefusees), kAncresRefusees, kTemplateListeRefusees, true),
      m_doc(doc), m_nGenre(genre), m_bHorsPeriode(horsPeriode), m_bPeriodeBloquee(periodeBloquee), m_refusees(refusees)
{
    // One box at least stays checked: unchecking one checks the other.
    OnControl(116, ui::BN_CLICKED, [this] {
        // Runs after the click has toggled 116: if that left it unchecked, 118 is checked, so the
        // filter never ends with both boxes off; the list is then rebuilt from the records.
        if (!IsDlgButtonChecked(116)) CheckDlgButton(118, 1);
        Remplit();
    });
    // Same rule the other way round.
    OnControl(118, ui::BN_CLICKED, [this] {
        if (!IsDlgButtonChecked(118)) CheckDlgButton(116, 1);
        Remplit();
    });
    OnControl(161, ui::BN_CLICKED, [this] { OnExporter(); });
}

// Example: 41155 passes only while 118 is checked and 41016 only while 116 is; 41207 belongs to
// neither group, so it is never listed nor exported.
bool CListEcritDlg::Passe(const CEcritureErr& record) const
{
    if ((record.erreur == kErrPeriodeGelee || record.erreur == kErrVerrouFiduciaire) && IsDlgButtonChecked(118)) return true;
    return record.erreur == kErrHorsPeriode && IsDlgButtonChecked(116);
}

bool CListEcritDlg::OnInitDialog()
{
    const bool focus = vizui::ResizableDialog::OnInitDialog();
    m_liste.Bind(*this, kListe);
    m_liste.Init(m_doc, kColDate | kColDebit | kColCredit | kColPiece | kColLibelle | kColSomme, false);
    // 118 starts checked for the blocked-period kind, or when the caller flags a blocked period.
    CheckDlgButton(118, m_nGenre == kGenrePeriodeBloquee || m_bPeriodeBloquee);
    // 116 starts checked for the out-of-period kind, for the caller's flag, or whenever 118 stayed
    // off, so at least one box is on. Kind 1538 with both flags false checks 118 alone.
    CheckDlgButton(116, m_nGenre == kGenreHorsPeriode || m_bHorsPeriode || !IsDlgButtonChecked(118));
    Remplit();
    m_liste.ResizeColumns();
    // Notifications are turned on last, after the first fill and the column sizing.
    m_liste.EnableNotifications();
    return focus;
}

ui::LRESULT CListEcritDlg::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    // A row change from the list control refreshes the detail fields from the selected row; the
    // message stops here instead of reaching the base.
    if (message == kMsgLigneChangee) {
        MontreDetails();
        return 0;
    }
    return vizui::ResizableDialog::WindowProc(message, wParam, lParam);
}

// Rebuilds every row from the caller's records. Each passing record becomes a row appended at the
// end, whose item data points at the record. The vector behind m_refusees must therefore outlive
// the dialog and stay unchanged while rows exist.
void CListEcritDlg::Remplit()
{
    ui::ListView* list = m_liste.List();
    if (list == nullptr) return;
    list->DeleteAllItems();
    for (const CEcritureErr& record : m_refusees) {
        if (!Passe(record)) continue;
        const int item = m_liste.AddItem(list->GetItemCount(), record.textes[0],
                                         reinterpret_cast<ui::LPARAM>(&record));
        // Texts 1 to 12 go to the columns of the same number; only the list's own columns show.
        for (int column = 1; column <= 12; ++column)
            m_liste.SetSubItem(record.textes[static_cast<std::size_t>(column)], item, column);
    }
    // The first row is selected and focused so that the detail fields describe it at once.
    if (list->GetItemCount() > 0) list->SetItemState(0, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    MontreDetails();
}

void CListEcritDlg::MontreDetails()
{
    const ui::ListView* list = m_liste.List();
    // Only the first selected row is described.
    const int item = list != nullptr ? list->GetNextSelected(-1) : -1;
    if (item < 0) return;
    // Remplit set the item data to the address of a record in m_refusees.
    const auto* record = reinterpret_cast<const CEcritureErr*>(list->GetItemData(item));
    SetDlgItemText(101, record->fichier);
    SetDlgItemText(102, plat::FormatC("%d", record->ligne));
    std::string error;
    // Each \n of the error text becomes \r\n in control 103, which the tests check.
    for (char c : vizui::GetErrorText(static_cast<unsigned>(record->erreur))) {
        if (c == '\n') error += "\r\n";
        else error += c;
    }
    SetDlgItemText(103, error);
}

bool CListEcritDlg::Exporte(const std::string& utf8Path) const
{
    // trunc replaces any earlier file, and binary keeps the \r\n written below unchanged.
    std::ofstream out(utf8Path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const CEcritureErr& record : m_refusees) {
        if (!Passe(record)) continue;
        std::string line;
        for (std::size_t i = 0; i < record.textes.size(); ++i) {
            line += record.textes[i];
            // Example: a record with texts 0 to 5 filled and 6 to 13 empty builds
            // 05.01.23\t1000\t3000\t7\tHors\t10.00 followed by seven tabs (after texts 5 to 11),
            // and the loop below removes them; a record with every text empty keeps one tab.
            if (i <= 11) line += '\t';
        }
        while (line.size() > 1 && line.back() == '\t') line.pop_back();
        out << line << "\r\n";
    }
    // Taking the flush result makes a failed write return false, just as a failed open does.
    return static_cast<bool>(out.flush());
}

void CListEcritDlg::OnExporter()
{
    // A save dialog with overwrite confirmation and .txt as the default extension.
    ui::FileDialogRequest request;
    request.save = true;
    request.title = rc::LoadString(kIdsExporterTitre);
    request.filter = rc::LoadString(kIdsExporterFiltre);
    request.defaultExtension = "txt";
    request.overwritePrompt = true;
    const auto chosen = ui::CurrentServices().ChooseFile(this, request);
    // A cancelled or empty choice exports nothing; only the first chosen path is used.
    if (!chosen || chosen->paths.empty()) return;
    const std::string& path = chosen->paths.front();
    // errno is cleared first, so the reason shown below comes from this export and not from an
    // earlier call.
    errno = 0;
    if (Exporte(path)) return;
    // A file that cannot be written is told, with its name and the system's reason.
    const int reason = errno;
    // The message names the path and, when the failed export left a value in errno, its system
    // text, both converted from UTF-8 for the message box.
    std::string text = rc::LoadString(kIdsFichierNonOuvert) + "\n\n" + plat::Utf8ToAnsi(path);
    if (reason != 0) text += "\n" + plat::Utf8ToAnsi(std::strerror(reason));
    ui::AfxMessageBox(text, ui::MB_OK | ui::MB_ICONWARNING);
}

// Entries under a heading ---------------------------------------------------------------------------

CListEcrituresDlg::CListEcrituresDlg(CVedrinDoc& doc, const std::vector<const Ecriture*>& ecritures, std::string titre)
    : vizui::ResizableDialog(Gabarit(kTemplateListeEcritures), kAncresEcritures, kTemplateListeEcritures, true),
      m_doc(doc), m_ecritures(ecritures), m_titre(std::move(titre))
{
}

// This list does not use CEcritureListCtrl: it sets up a plain list view with six fixed columns
// and one row per given entry, in the given order.
bool CListEcrituresDlg::OnInitDialog()
{
    const bool focus = vizui::ResizableDialog::OnInitDialog();
    auto* list = Item<ui::ListView>(kListe);
    // Without the list control, the title in 158 is not set either.
    if (list == nullptr) return focus;
    list->SetExtendedStyle(ui::LVS_EX_FULLROWSELECT);
    list->SetTheme("Explorer");
    struct Colonne {
        int heading, width, align;
    };
    // Heading string id, width in pixels and alignment for each column; only the amount column is
    // right-aligned.
    constexpr Colonne colonnes[] = {{40010, 70, 0}, {40011, 60, 0}, {40012, 60, 0}, {40013, 70, 0}, {40014, 280, 0}, {40015, 60, 1}};
    for (const Colonne& c : colonnes)
        list->InsertColumn(list->GetColumnCount(), LoadStringLangue(m_doc, m_doc.TextesCourants(), c.heading), c.align, c.width);
    for (const Ecriture* entry : m_ecritures) {
        // The row is appended, and columns 1 to 5 take the debit account, credit account, piece,
        // text and formatted amount.
        const int item = list->InsertItem(list->GetItemCount(), m_doc.FormatDate(entry->date));
        list->SetItemText(item, 1, m_doc.CompteNumeroTexte(entry->debitAccount));
        list->SetItemText(item, 2, m_doc.CompteNumeroTexte(entry->creditAccount));
        list->SetItemText(item, 3, entry->piece);
        list->SetItemText(item, 4, entry->text.c_str());
        std::string amount;
        FormatMontant(m_doc, entry->amount, amount, -1, false);
        list->SetItemText(item, 5, amount);
    }
    // The caller's heading goes into control 158.
    SetDlgItemText(158, m_titre);
    return focus;
}

}  // namespace ventries
