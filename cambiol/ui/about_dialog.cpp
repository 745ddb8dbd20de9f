/*
 * Builds the About box from its resource template, appends the short version and loads the legal
 * notice on init, and opens a page in the shell from the site button. SiteUrl joins the
 * constructor's address with the lowercased IDS_SITE_LETTER string.
 */
#include "cambiol/ui/about_dialog.h"

#include "cambiol/cambiol_ids.h"
#include "libquessa/version_info.h"
#include "platform/base/process.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kVersionText = 1005;
constexpr int kLegalText = 1011;
constexpr int kSiteButton = 1006;

}  // namespace

CAboutDlg::CAboutDlg(std::string siteAddress, ui::Window* owner)
    : CAutoCloseDialog(IDD_ABOUT, owner), siteAddress_(std::move(siteAddress)) {
    OnControl(kSiteButton, ui::BN_CLICKED, [this] { plat::OpenWithShell(SiteUrl()); });
}

std::string CAboutDlg::SiteUrl() const {
    std::string letter = rc::LoadString(IDS_SITE_LETTER);
    // Only ASCII A to Z are lowered; any other byte is appended unchanged.
    for (char& c : letter)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return siteAddress_ + letter;
}

bool CAboutDlg::OnInitDialog() {
    // The base init runs first so the version is appended to text already placed by the template.
    const bool result = CAutoCloseDialog::OnInitDialog();
    SetDlgItemText(kVersionText, GetDlgItemText(kVersionText) + " " + CVersionInfo().GetShortVersion());
    SetDlgItemText(kLegalText, rc::LoadString(IDS_LEGAL_NOTICE));
    return result;
}
