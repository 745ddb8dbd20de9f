// The attachments dialog.
#include "vizadu/ui/lifecycle/attachments_dialog.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/base/cformat.h"
#include "platform/base/text.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/services.h"
#include "vizadu/ui/file_dialogs.h"

namespace fs = std::filesystem;

namespace vizui {
namespace {

// Each message takes one argument through Format: %s for a name, %d for the count in the question
// about several files.
const char kAlreadyOpen[] = "La pi\xE8" "ces jointe %s est d\xE9j\xE0 ouverte.";
const char kDuplicate[] = "Un fichier avec le nom \"%s\" a d\xE9j\xE0 \xE9t\xE9 ajout\xE9.";
const char kAskDeleteOne[] = "Voulez vous supprimer la pi\xE8" "ce\njointe %s ?";
const char kAskDeleteMany[] = "Voulez vous supprimer ces %d pi\xE8" "ces jointes ?";
const char kNameNotKept[] = "Le nom de fichier \"%s\" contient des caract\xE8res qui ne peuvent pas \xEAtre g\xE9r\xE9s par Vedrin Vizadubilit\xE9. Renommez ce fichier avant de le joindre.";
const char kAllFiles[] = "Tous les fichiers |*.*||";

// Replaces only the first %s, or failing that the first %d, with the value as given; other
// specifiers and any second placeholder stay literal.
std::string Format(const char* format, const std::string& value)
{
    std::string text = format;
    std::size_t at = text.find("%s");
    if (at == std::string::npos) at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// The file's size as a short byte-size text.
std::string SizeText(const fs::path& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return {};
    // Below 1024 the size is in bytes; above, it is rounded up: 1024 gives 1 Ko, 1500 gives 2 Ko,
    // 1048577 gives 2 Mo. A size that cannot be read gives an empty text.
    if (size < 1024) return std::to_string(size) + " octets";
    if (size < 1024 * 1024) return std::to_string((size + 1023) / 1024) + " Ko";
    return std::to_string((size + 1024 * 1024 - 1) / (1024 * 1024)) + " Mo";
}

std::string TypeText(const std::string& name)
{
    const std::string extension = fs::path(name).extension().string();
    // The extension includes its dot, so no extension or a lone dot gives the plain type text;
    // "a.pdf" gives PDF, upper-cased, after it.
    if (extension.size() < 2) return "Fichier";
    std::string upper = extension.substr(1);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "Fichier " + upper;
}

}  // namespace

rc::DialogTemplate AttachmentsTemplate(int id)
{
    // A template from the resources is used only when it has controls; otherwise the dialog is
    // built here.
    if (const rc::DialogTemplate* own = rc::FindDialog(id); own != nullptr && !own->controls.empty()) return *own;
    namespace b = ui::build;
    const bool account = id == kAccountAttachmentsTemplate;
    rc::DialogTemplate t = b::Template(account ? "Pi\xE8" "ces jointes et commentaires du compte"
                                               : "Pi\xE8" "ces jointes et commentaires de l'\xE9" "criture",
                                       330, 230);
    t.id = id;
    // The account variant adds the account line at the top and moves the rest 12 units down; the
    // close button stays at 210 in both.
    const int top = account ? 16 : 4;
    if (account) t.controls.push_back(b::LText(kAttAccount, "", 7, 4, 316, 10));
    t.controls.push_back(b::LText(kAttListTitle, "Pi\xE8" "ces jointes :", 7, top, 200, 10));
    t.controls.push_back(b::Control(rc::ControlKind::ListView, kAttList, "", 7, top + 12, 250, 100,
                                    ui::LVS_REPORT | ui::LVS_SHOWSELALWAYS | ui::WS_BORDER | ui::WS_TABSTOP,
                                    "SysListView32"));
    t.controls.push_back(b::PushButton(kAttAttach, "Joindre...", 265, top + 12, 58, 14));
    t.controls.push_back(b::PushButton(kAttOpen, "Ouvrir", 265, top + 30, 58, 14));
    t.controls.push_back(b::PushButton(kAttSave, "Enregistrer...", 265, top + 48, 58, 14));
    t.controls.push_back(b::PushButton(kAttDelete, "Supprimer", 265, top + 66, 58, 14));
    t.controls.push_back(b::LText(kAttCommentTitle, "Commentaire :", 7, top + 118, 200, 10));
    t.controls.push_back(b::EditText(kAttComment, 7, top + 130, 250, 60,
                                     ui::ES_MULTILINE | ui::ES_WANTRETURN | ui::WS_BORDER | ui::WS_TABSTOP));
    t.controls.push_back(b::PushButton(kAttCommentUndo, "Annuler les modifications du commentaire", 7, top + 194, 160, 14));
    t.controls.push_back(b::DefPushButton(ui::IDOK, "Fermer", 265, 210, 58, 14));
    return t;
}

CAttachmentsDlg::CAttachmentsDlg(int templateId, lifecycle::AttachmentFolder folder, std::uint32_t set,
                                 lifecycle::CExternalEditWatcher& watcher, ui::Window* owner)
    : ui::Dialog(AttachmentsTemplate(templateId), owner),
      templateId_(templateId),
      folder_(std::move(folder)),
      set_(set),
      watcher_(watcher)
{
    OnControl(kAttAttach, ui::BN_CLICKED, [this] {
        // Open dialog with multiple selection; the chosen paths are UTF-8 and go into fs::path as
        // they are.
        CVedrinFileDialogW dialog(true, "", "", OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kAllFiles, this);
        dialog.SetTitle("Joindre des fichiers");
        if (dialog.DoModal() != ui::IDOK) return;
        std::vector<fs::path> files;
        for (const std::string& path : dialog.GetPathNames()) files.emplace_back(path);
        AttachFiles(files);
    });
    OnControl(kAttOpen, ui::BN_CLICKED, [this] { OpenSelected(); });
    OnControl(kAttSave, ui::BN_CLICKED, [this] { SaveSelected(); });
    OnControl(kAttDelete, ui::BN_CLICKED, [this] { DeleteSelected(); });
    OnControl(kAttCommentUndo, ui::BN_CLICKED, [this] {
        // Restores the comment read in OnInitDialog, not the last one stored.
        SetDlgItemText(kAttComment, initialComment_);
        UpdateButtons();
    });
    OnControl(kAttComment, ui::EN_CHANGE, [this] {
        modified_ = true;
        UpdateButtons();
    });
    OnControlNotify(kAttList, ui::LVN_ITEMCHANGED, [this](ui::NMHDR&) -> ui::LRESULT {
        UpdateButtons();
        return 0;
    });
}

ui::ListView& CAttachmentsDlg::List() const { return *Item<ui::ListView>(kAttList); }

bool CAttachmentsDlg::OnInitDialog()
{
    // The base runs first, so the controls exist before they are changed.
    ui::Dialog::OnInitDialog();
    if (!caption_.empty()) SetWindowText(caption_);
    if (compact_)
        for (int id : {kAttComment, kAttCommentUndo, kAttCommentTitle, kAttListTitle}) ShowDlgItem(id, false);
    if (templateId_ == kAccountAttachmentsTemplate) SetDlgItemText(kAttAccount, account_);
    // A first attachment of a file starts the sub-folder layout.
    if (!readOnly_ && folder_.Sets().GetCount() <= 1 && folder_.Sets().Find(set_) != nullptr &&
        folder_.Sets().Find(set_)->fichiers.empty())
        folder_.ConvertToSubfolders();
    ui::ListView& list = List();
    list.SetExtendedStyle(ui::LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Nom", 0, 190);
    list.InsertColumn(1, "Type", 0, 105);
    list.InsertColumn(2, "Taille", 1, 125);
    // initialComment_ is read before Fill and before the edit gets it, so the undo button compares
    // against the stored comment.
    const CAttachmentSet* set = folder_.Sets().Find(set_);
    initialComment_ = set != nullptr ? set->commentaire : std::string();
    Fill();
    if (list.GetItemCount() > 0) list.SetItemState(0, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    SetDlgItemText(kAttComment, initialComment_);
    if (ui::Edit* comment = GetEdit(kAttComment)) comment->SetReadOnly(readOnly_);
    EnableDlgItem(kAttAttach, !readOnly_);
    // Reset after the comment has been put into the edit, so the setup steps above leave the
    // dialog unmodified.
    modified_ = false;
    UpdateButtons();
    return true;
}

void CAttachmentsDlg::Fill()
{
    ui::ListView& list = List();
    list.DeleteAllItems();
    // Missing files are marked before the set is read, so the size column shows the current state.
    folder_.MarkMissing(set_);
    const CAttachmentSet* set = folder_.Sets().Find(set_);
    if (set == nullptr) return;
    for (std::size_t i = 0; i < set->fichiers.size(); ++i) {
        const std::string& name = set->fichiers[i];
        // Rows are inserted in file order with the file's index as item data; the other methods
        // use a row as that index in StoredPath.
        const int row = list.InsertItem(static_cast<int>(i), name, static_cast<ui::LPARAM>(i));
        list.SetItemText(row, 1, TypeText(name));
        const auto path = folder_.StoredPath(set_, i);
        // A file marked missing, or one without a stored path, shows the missing text instead of a
        // size.
        list.SetItemText(row, 2, set->IsMissing(i) || !path ? kMissingFileText : SizeText(*path));
    }
}

std::vector<int> CAttachmentsDlg::Selection() const
{
    std::vector<int> rows;
    // Asks for the next selected row after the last one found, starting from -1, so rows come in
    // ascending order.
    for (int i = List().GetNextSelected(-1); i >= 0; i = List().GetNextSelected(i)) rows.push_back(i);
    return rows;
}

void CAttachmentsDlg::UpdateButtons()
{
    const std::vector<int> rows = Selection();
    const CAttachmentSet* set = folder_.Sets().Find(set_);
    // Open and Save need exactly one selected row whose file is not marked missing.
    const bool one = rows.size() == 1 && set != nullptr && !set->IsMissing(static_cast<std::size_t>(rows.front()));
    EnableDlgItem(kAttOpen, one);
    EnableDlgItem(kAttSave, one);
    EnableDlgItem(kAttDelete, !rows.empty() && !readOnly_);
    EnableDlgItem(kAttCommentUndo, !readOnly_ && GetDlgItemText(kAttComment) != initialComment_);
}

int CAttachmentsDlg::AttachFiles(const std::vector<fs::path>& files)
{
    if (readOnly_) return 0;
    int attached = 0;
    for (const fs::path& file : files) {
        std::string name;
        try {
            // Names are kept as code-page texts; a name the code page cannot hold raises TextError
            // and the file is skipped with a warning.
            name = plat::Utf8ToAnsi(file.filename().string());
        } catch (const plat::TextError&) {
            ui::AfxMessageBox(Format(kNameNotKept, file.filename().string()), ui::MB_OK | ui::MB_ICONWARNING);
            continue;
        }
        const CAttachmentSet* set = folder_.Sets().Find(set_);
        // The converted name is compared exactly against the set as it stands, so a second file of
        // the same name in one selection is refused too.
        if (set != nullptr && std::find(set->fichiers.begin(), set->fichiers.end(), name) != set->fichiers.end()) {
            ui::AfxMessageBox(Format(kDuplicate, name), ui::MB_OK | ui::MB_ICONWARNING);
            continue;
        }
        std::string error;
        // An AddFile failure is shown with the source path and the returned error text; the
        // remaining files are still tried.
        if (!folder_.AddFile(set_, file, name, &error)) {
            ui::AfxMessageBox("Fichier source: " + file.string() + "\n" + error, ui::MB_OK | ui::MB_ICONWARNING);
            continue;
        }
        ++attached;
    }
    if (attached > 0) {
        modified_ = true;
        Fill();
        // After the refill the last row is selected.
        List().SetItemState(List().GetItemCount() - 1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }
    UpdateButtons();
    return attached;
}

bool CAttachmentsDlg::RefuseIfOpen(int row)
{
    const auto path = folder_.StoredPath(set_, static_cast<std::size_t>(row));
    // True, after a warning, only when the watcher has the stored file open; open, save and delete
    // check this first.
    if (!path || !watcher_.IsOpen(*path)) return false;
    ui::AfxMessageBox(Format(kAlreadyOpen, List().GetItemText(row, 0)), ui::MB_OK | ui::MB_ICONWARNING);
    return true;
}

void CAttachmentsDlg::OpenSelected()
{
    const std::vector<int> rows = Selection();
    if (rows.size() != 1 || RefuseIfOpen(rows.front())) return;
    const auto path = folder_.StoredPath(set_, static_cast<std::size_t>(rows.front()));
    if (!path) return;
    // Watched extensions are edited through the watcher when the dialog is editable; every other
    // case, read-only included, goes to openFile when it is set.
    if (!readOnly_ && lifecycle::IsWatchedExtension(*path))
        watcher_.StartEdit(*path, List().GetItemText(rows.front(), 0));
    else if (openFile)
        openFile(*path);
}

void CAttachmentsDlg::SaveSelected()
{
    const std::vector<int> rows = Selection();
    if (rows.size() != 1 || RefuseIfOpen(rows.front())) return;
    const auto path = folder_.StoredPath(set_, static_cast<std::size_t>(rows.front()));
    if (!path) return;
    CVedrinFileDialogW dialog(false, "", List().GetItemText(rows.front(), 0), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                              kAllFiles, this);
    dialog.SetTitle("Enregistrer la pi\xE8" "ce jointe");
    if (dialog.DoModal() != ui::IDOK) return;
    std::error_code ec;
    // Overwrites, since the save dialog has already asked before replacing an existing file.
    fs::copy_file(*path, fs::path(dialog.GetPathName()), fs::copy_options::overwrite_existing, ec);
    if (ec)  // a failed copy is told, never taken for done
        ui::AfxMessageBox("Fichier source: " + path->string() + "\nFichier de destination: " + dialog.GetPathName() +
                              "\n" + ec.message(),
                          ui::MB_OK | ui::MB_ICONWARNING);
}

void CAttachmentsDlg::DeleteSelected()
{
    const std::vector<int> rows = Selection();
    if (rows.empty() || readOnly_) return;
    for (int row : rows)
        if (RefuseIfOpen(row)) return;
    const std::string question = rows.size() == 1 ? Format(kAskDeleteOne, List().GetItemText(rows.front(), 0))
                                                  : Format(kAskDeleteMany, plat::FormatC("%zu", rows.size()));
    if (ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES) return;
    CAttachmentSet* set = folder_.Sets().Find(set_);
    if (set == nullptr) return;
    std::vector<std::string> names;
    // Names are taken from the list before any erase, while rows still match the set.
    for (int row : rows) names.push_back(List().GetItemText(row, 0));
    for (const std::string& name : names)  // every listing of the name goes; the file stays until the purge
        set->fichiers.erase(std::remove(set->fichiers.begin(), set->fichiers.end(), name), set->fichiers.end());
    modified_ = true;
    Fill();
    UpdateButtons();
}

void CAttachmentsDlg::Close()
{
    if (CAttachmentSet* set = folder_.Sets().Find(set_); set != nullptr && !readOnly_) {
        std::string comment = GetDlgItemText(kAttComment);
        const std::size_t first = comment.find_first_not_of(" \t\r\n");
        const std::size_t last = comment.find_last_not_of(" \t\r\n");
        // Trims blanks, tabs and line ends at both ends: "  note\n" becomes "note", and a blank
        // comment becomes empty.
        comment = first == std::string::npos ? std::string() : comment.substr(first, last - first + 1);
        // modified_ is set only by a real change; the comment is stored either way.
        if (comment != set->commentaire) modified_ = true;
        set->commentaire = comment;
    }
}

void CAttachmentsDlg::OnOK()
{
    Close();
    EndDialog(ui::IDOK);
}

void CAttachmentsDlg::OnCancel()
{
    // Cancel stores the comment too, just as OK does.
    Close();
    EndDialog(ui::IDCANCEL);
}

}  // namespace vizui
