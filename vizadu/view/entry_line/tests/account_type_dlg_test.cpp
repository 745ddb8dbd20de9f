// The account-type picker through the dialogs' headless driver: the bits it rebuilds, the types an
// account with entries or with members keeps, and the integrated suite's protection, which it sets
// and never takes away.
#include <gtest/gtest.h>

#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/res/res.h"
#include "vizadu/view/entry_line/account_type_dlg.h"

namespace {

using namespace ventry;

class AccountType : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the resources the dialogs load are
    // installed before any DoModal below.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    // Scripts queued with Expect are used by the next modal dialogs in the order they open; a
    // dialog opened from inside another takes the following script.
    ui::HeadlessDriver driver;
};

// The picker starts on title plus marker, switches to mirror, picks a partner and checks blocked
// and protection; the rebuilt flags drop only the bits the picker controls.
TEST_F(AccountType, TypeAndBoxesRebuildTheFlags)
{
    CTypeCompteDlg dialog;
    // The marker bit has no control in the picker, so it must survive OK unchanged.
    dialog.flags = kCompteTitreFlag | kCompteMarqueFlag;
    dialog.accounts = {"1000", "1020"};
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(kTypeTitre), 1);
        d.GetButton(kTypeMiroir)->UserClick();
        // Index 1 of the offered accounts selects "1020", which comes back as the partner.
        d.GetComboBox(kTypePartenaire)->UserSelect(1);
        d.GetButton(kTypeBloque)->UserClick();
        d.GetButton(kTypeFixeQM)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.flags, kCompteMiroirFlag | kCompteBloque | kCompteProtegeQM | kCompteMarqueFlag)
        << "the title bit goes, bits the picker does not show stay";
    EXPECT_EQ(dialog.partner, "1020");
}

TEST_F(AccountType, ProtectionIsNeverTakenAwayAndUsedAccountsKeepTheirType)
{
    CTypeCompteDlg dialog;
    // An account with entries may not stay a group, so the group bit is dropped while the
    // protection stays checked and disabled.
    dialog.flags = kCompteProtegeQM | kCompteGroupeFlag;
    dialog.hasEntries = true;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetButton(kTypeFixeQM)->IsWindowEnabled()) << "shown, but it cannot be unchecked";
        EXPECT_EQ(d.IsDlgButtonChecked(kTypeFixeQM), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(kTypeNormal), 1) << "an account with entries shows as normal";
        EXPECT_FALSE(d.GetButton(kTypeGroupe)->IsWindowEnabled());
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.flags, kCompteProtegeQM);

    CTypeCompteDlg group;
    group.flags = 0;
    // An account that already has members must stay a group: the normal type is disabled and the
    // flags keep only the group bit.
    group.groupOfOthers = true;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(kTypeGroupe), 1);
        EXPECT_FALSE(d.GetButton(kTypeNormal)->IsWindowEnabled());
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(group.DoModal(), ui::IDOK);
    EXPECT_EQ(group.flags, static_cast<std::uint32_t>(kCompteGroupeFlag)) << "a group with members stays a group";
}

}  // namespace
