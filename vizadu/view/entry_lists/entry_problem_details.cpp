/*
 * Shows the record of one refused entry. OnInitDialog copies the problem's message, field texts,
 * file and line into their controls. It then looks up the label for the error number and moves the
 * red frame control around that label and the control that follows it. CreateControl swaps in the
 * frame and the exclamation icon while the template is built, so both exist before OnInitDialog.
 * Montrer reads the file name back from its control and hands it to showFile or to the platform.
 */
#include "vizadu/view/entry_lists/entry_problem_details.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/rc/module.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/messages.h"
#include "vizadu/ui/system_icon.h"

namespace ventries {
namespace {

constexpr int kIcone = 160;
constexpr int kCadre = 190;    // the red frame, laid around the faulty label and its value
constexpr int kMontrer = 161;
constexpr int kMessage = 151;
constexpr int kFichier = 166;
constexpr int kLigne = 150;
// The value controls of the entry's thirteen texts, in the texts' order.
constexpr int kValeurs[] = {158, 159, 162, 163, 164, 165, 169, 176, 167, 168, 170, 171, 172};

// One row of the lookup: a label control id and every refusal id that points at it.
struct LabelErreurs {
    int label;
    std::initializer_list<int> errors;
};
// Each error id appears in one row only; LabelOfError takes the first row that holds it.
const LabelErreurs kTable[] = {
    {179, {41000, 41001, 41016}},
    {180, {41002, 41004, 41006, 41008, 41010, 41017, 41021, 41028}},
    {181, {41003, 41005, 41007, 41009, 41011, 41018, 41022, 41027, 41050, 41056}},
    {183, {41012}},
    {184, {41013, 41014, 41262}},
    {185, {41287}},
    {186, {41288}},
    {187, {41122, 41486, 41487}},
    {217, {41124, 41127, 41335, 41336, 41337, 41338}},
    {218, {41339}},
};

// Two red frames of one pixel, 2 and 3 pixels around the label and its value.
class ErrorFrame : public ui::CustomControl {
public:
    // The control is moved to 3 pixels beyond the target on each side, so the outer frame lies 3
    // pixels and the inner one 2 pixels outside the label and value.
    void OnPaint(ui::DC& dc) override
    {
        const ui::Rect r = GetRect();
        const ui::Brush red{false, ui::Rgb(255, 0, 0)};
        dc.FrameRect({0, 0, r.Width(), r.Height()}, red);
        dc.FrameRect({1, 1, r.Width() - 1, r.Height() - 1}, red);
    }
};

}  // namespace

// Example: 41056 is in the row of 181 and gives 181; 41207 is in no row and gives -1.
int LabelOfError(int error)
{
    for (const LabelErreurs& row : kTable)
        if (std::find(row.errors.begin(), row.errors.end(), error) != row.errors.end()) return row.label;
    return -1;
}

CMessEcDlg::CMessEcDlg(vizui::EntryProblem problem)
    : ui::Dialog(*rc::FindDialog(kTemplateDetailsProbleme)), m_problem(std::move(problem))
{
    OnControl(kMontrer, ui::BN_CLICKED, [this] { OnMontrer(); });
}

std::unique_ptr<ui::Window> CMessEcDlg::CreateControl(const rc::ControlTemplate& control)
{
    // Control 190 becomes the red frame and 160 a system exclamation icon; every other id gets the
    // default control.
    if (control.id == kCadre) return std::make_unique<ErrorFrame>();
    if (control.id == kIcone) {
        auto icon = std::make_unique<vizui::SystemIconControl>();
        icon->SetIcon(vizui::kIconExclamation);
        return icon;
    }
    return ui::Dialog::CreateControl(control);
}

bool CMessEcDlg::OnInitDialog()
{
    m_label = LabelOfError(m_problem.error);
    SetDlgItemText(kMessage, m_problem.message);
    // entry may hold at most thirteen texts, the count of kValeurs.
    for (std::size_t i = 0; i < m_problem.entry.size(); ++i) SetDlgItemText(kValeurs[i], m_problem.entry[i]);
    SetDlgItemText(kFichier, m_problem.fileName);
    SetDlgItemText(kLigne, m_problem.lineText);
    ui::Window* frame = GetDlgItem(kCadre);
    const ui::Window* label = m_label >= 0 ? GetDlgItem(m_label) : nullptr;
    // The value is the control that follows its label in the dialog's order.
    const ui::Window* value = nullptr;
    const auto& children = Children();
    // Children come in the dialog's order; the loop stops before the last child, which has no
    // follower.
    for (std::size_t i = 0; label != nullptr && i + 1 < children.size(); ++i)
        if (children[i] == label) value = children[i + 1];
    // With no label for the error, the frame keeps its template position and visibility.
    if (frame != nullptr && label != nullptr) {
        ui::Rect around = label->GetRect();
        if (value != nullptr) {
            const ui::Rect v = value->GetRect();
            around = {std::min(around.left, v.left), std::min(around.top, v.top), std::max(around.right, v.right),
                      std::max(around.bottom, v.bottom)};
        }
        // Grows the union of label and value by 3 pixels on every side.
        frame->MoveWindow({around.left - 3, around.top - 3, around.right + 3, around.bottom + 3});
        frame->ShowWindow(true);
    }
    return true;
}

void CMessEcDlg::OnMontrer()
{
    // The path is taken back from control 166, converting its text to UTF-8.
    const std::string path = plat::AnsiToUtf8(GetDlgItemText(kFichier));
    // The error_code overload of exists keeps a failing check from throwing, and a failure counts
    // as a missing file.
    std::error_code error;
    // A file gone since the import is not shown.
    if (path.empty() || !std::filesystem::exists(path, error)) return;
    // The hook, when set, replaces the platform's file manager call.
    if (showFile) showFile(path);
    else plat::ShowInFileManager(path);
}

}  // namespace ventries
