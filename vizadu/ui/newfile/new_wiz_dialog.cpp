// The wizard frame of the new accounting file and its pages' common behaviour.
#include "vizadu/ui/newfile/new_wiz_dialog.h"

#include <algorithm>

#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/static_button.h"
#include "vizadu/ui/newfile/wizard_picture.h"

namespace vizui {

namespace {
constexpr std::uint32_t kControlParent = 0x00010000;  // keyboard navigation enters the child pages
}  // namespace

// ---- CNewWizPage

CNewWizPage::CNewWizPage(rc::DialogTemplate pageTemplate, unsigned pictureId)
    : ui::Dialog(std::move(pageTemplate)), pictureId_(pictureId)
{
    // The page loses its popup frame and caption and becomes a child window drawn inside the
    // wizard frame.
    ModifyStyle(ui::WS_POPUP | ui::WS_CAPTION, ui::WS_CHILD);
}

void CNewWizPage::EnableFinish(bool enable)
{
    // The block is remembered even before a wizard is attached; Next reads it through
    // IsFinishBlocked when the last page is reached.
    finishBlocked_ = !enable;
    if (wizard_ != nullptr) wizard_->EnableFinish(enable);
}

void CNewWizPage::EnableNext(bool enable)
{
    if (wizard_ != nullptr) wizard_->EnableNext(enable);
}

void CNewWizPage::SetPageActive(unsigned id, bool active)
{
    if (wizard_ != nullptr) wizard_->SetPageActive(id, active);
}

bool CNewWizPage::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (ui::Window* title = GetDlgItem(kPageTitle)) {
        ui::Font font = GetFont();
        font.weight = 700;
        // The title is bold and half again as tall: a height of 8 becomes 12, and a negative
        // height scales the same way.
        font.height = font.height * 3 / 2;
        title->SetFont(font);
    }
    return true;
}

void CNewWizPage::OnOK()
{
    // Enter in a page goes through the frame's Next, which still refuses while Next is disabled.
    if (wizard_ != nullptr) wizard_->Next();
}

void CNewWizPage::OnCancel()
{
    if (wizard_ != nullptr) wizard_->OnCancel();
}

std::unique_ptr<ui::Window> CNewWizPage::CreateControl(const rc::ControlTemplate& control)
{
    if (control.id == kPagePicture) return std::make_unique<WizardPicture>(pictureId_);
    return ui::Dialog::CreateControl(control);
}

bool CNewWizPage::CreatePage(CNewWizDialog& wizard)
{
    // The wizard is attached before the windows exist, so calls made while they are created reach
    // the frame. A false return makes Activate give up.
    wizard_ = &wizard;
    wizard.AttachChild(this);
    if (!CreateWindows()) return false;
    return OnCreatePage();
}

void CNewWizPage::DestroyPage()
{
    OnDestroyPage();
    DestroyWindows();
}

// ---- CNewWizDialog

CNewWizDialog::CNewWizDialog(rc::DialogTemplate frameTemplate, ui::Window* owner)
    : ui::Dialog(std::move(frameTemplate), owner)
{
    OnControl(kWizBack, ui::BN_CLICKED, [this] { Back(); });
    OnControl(kWizNext, ui::BN_CLICKED, [this] { Next(); });
    OnControl(kWizFinish, ui::BN_CLICKED, [this] { Finish(); });
}

int CNewWizDialog::AddPage(CNewWizPage& page, unsigned id)
{
    // The page is appended to pages_ even when its identifier is already active; the identifier
    // itself is never listed twice. The return value is its index among active identifiers: three
    // fresh pages give 0, 1 and 2.
    page.resourceId_ = id;
    pages_.push_back(&page);
    if (!IsPageActive(id)) activeIds_.push_back(id);
    return static_cast<int>(std::find(activeIds_.begin(), activeIds_.end(), id) - activeIds_.begin());
}

void CNewWizDialog::SetPageActive(unsigned id, bool active)
{
    const auto found = std::find(activeIds_.begin(), activeIds_.end(), id);
    // Activating appends at the end. The order of activeIds_ does not matter, because navigation
    // walks pages_ and only tests membership.
    if (active && found == activeIds_.end()) activeIds_.push_back(id);
    if (!active && found != activeIds_.end()) activeIds_.erase(found);
}

bool CNewWizDialog::IsPageActive(unsigned id) const
{
    return std::find(activeIds_.begin(), activeIds_.end(), id) != activeIds_.end();
}

CNewWizPage* CNewWizDialog::FindPage(unsigned id) const
{
    for (CNewWizPage* page : pages_)
        if (page->resourceId_ == id) return page;
    return nullptr;
}

void CNewWizDialog::EnableFinish(bool enable)
{
    EnableDlgItem(kWizFinish, enable);
}

void CNewWizDialog::EnableNext(bool enable)
{
    // nextEnabled_ mirrors the button so that Next reached through Enter follows the same state.
    nextEnabled_ = enable;
    EnableDlgItem(kWizNext, enable);
}

int CNewWizDialog::DoModal()
{
    // Pages created during the run are destroyed afterwards, so a second DoModal creates them
    // again from their templates.
    active_ = nullptr;
    const int result = ui::Dialog::DoModal();
    for (CNewWizPage* page : pages_)
        if (page->IsCreated()) page->DestroyPage();
    active_ = nullptr;
    return result;
}

bool CNewWizDialog::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    ModifyStyleEx(0, kControlParent);
    EnableDlgItem(kWizBack, false);
    // A single page can be finished at once, and has no Next.
    const bool single = pages_.size() < 2;
    EnableFinish(single);
    EnableNext(!single);
    if (!pages_.empty()) Activate(*pages_.front());
    return false;
}

bool CNewWizDialog::Activate(CNewWizPage& page)
{
    // Pages are created on their first activation only.
    if (!page.IsCreated() && !page.CreatePage(*this)) return false;
    if (active_ != nullptr && active_ != &page) {
        // If the current page refuses to be left, it stays shown. The new page was created hidden,
        // so it stays out of sight.
        if (!active_->OnKillActive()) {
            page.ShowWindow(false);  // made just now: it stays out of sight until it is entered
            return false;
        }
        active_->ShowWindow(false);
    }
    // The page goes to the placeholder's top-left corner at its own size; without a placeholder it
    // goes to 0,0.
    ui::Rect area = GetDlgItem(placeholder_) != nullptr ? GetDlgItem(placeholder_)->GetRect() : ui::Rect{};
    const ui::Rect own = page.GetRect();
    page.MoveWindow({area.left, area.top, area.left + own.Width(), area.top + own.Height()});
    page.EnableWindow(true);
    page.ShowWindow(true);
    active_ = &page;
    // Focus moves into the page before OnSetActive, whose return value is ignored.
    page.NextDlgCtrl();
    page.OnSetActive();
    return true;
}

CNewWizPage* CNewWizDialog::Neighbour(CNewWizPage& from, int step) const
{
    auto at = std::find(pages_.begin(), pages_.end(), &from);
    if (at == pages_.end()) return nullptr;
    // The walk skips inactive pages. With pages A, B, C and B inactive, Next from A gives C and
    // Back from C gives A; past either end the result is nullptr.
    for (auto i = static_cast<long>(at - pages_.begin()) + step; i >= 0 && i < static_cast<long>(pages_.size()); i += step)
        if (IsPageActive(pages_[static_cast<std::size_t>(i)]->resourceId_)) return pages_[static_cast<std::size_t>(i)];
    return nullptr;
}

CNewWizPage* CNewWizDialog::LastOfSequence() const
{
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        if (IsPageActive((*it)->resourceId_)) return *it;
    // If no page is active, the last page added is taken.
    return pages_.empty() ? nullptr : pages_.back();
}

CNewWizPage* CNewWizDialog::Target(CNewWizPage& from, int answer, int step) const
{
    if (answer == -1) return nullptr;
    if (answer == 0) return Neighbour(from, step);
    // An identifier with no page gives nullptr, and the move does nothing.
    return FindPage(static_cast<unsigned>(answer));
}

void CNewWizDialog::Next()
{
    if (!nextEnabled_ || active_ == nullptr) return;
    CNewWizPage* target = Target(*active_, active_->OnWizardNext(), 1);
    if (target == nullptr || !Activate(*target)) return;
    // Reaching the last active page turns Next off and turns Finish on unless that page blocks it;
    // Back is enabled after any successful move.
    if (target == LastOfSequence()) {
        EnableNext(false);
        if (!target->IsFinishBlocked()) EnableFinish(true);
    }
    EnableDlgItem(kWizBack, true);
}

void CNewWizDialog::Back()
{
    if (active_ == nullptr) return;
    CNewWizPage* target = Target(*active_, active_->OnWizardBack(), -1);
    if (target == nullptr || !Activate(*target)) return;
    // Back to the first page turns Back and Finish off; Next is enabled after any backward move.
    if (target == pages_.front()) {
        EnableDlgItem(kWizBack, false);
        EnableFinish(false);
    }
    EnableNext(true);
}

void CNewWizDialog::Finish()
{
    // The current page must agree to be left. Then each created page is asked in list order and
    // the first refusal stops Finish; pages never created are not asked. RunNewFileWizard tests
    // the kWizFinish result.
    if (active_ == nullptr || !active_->OnKillActive()) return;
    for (CNewWizPage* page : pages_)
        if (page->IsCreated() && !page->OnWizardFinish()) return;
    if (!UpdateData(true)) return;
    EndDialog(kWizFinish);
}

void CNewWizDialog::OnCancel()
{
    if (askBeforeQuitting_) {
        // With asking on, only the quit question decides; otherwise every created page must agree
        // to cancel.
        if (!QueryQuit()) return;
    } else {
        for (CNewWizPage* page : pages_)
            if (page->IsCreated() && !page->OnQueryCancel()) return;
    }
    EndDialog(ui::IDCANCEL);
}

}  // namespace vizui
