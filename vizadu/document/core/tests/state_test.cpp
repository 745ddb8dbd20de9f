/*
 * Tests the state queries of CVedrinDoc. IntelliSense is decided by presentation kind, field id,
 * the read-only flag, the pointage flag and four stored switches. Only some presentation kinds
 * count as editable, and the line height grows only while the spreadsheet is in edit mode. The
 * currency lock depends on the read-only flag and the rights value. German VAT codes are
 * recognised once enough known code names are present.
 */
#include <gtest/gtest.h>

#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"

namespace {

TEST(DocState, IntelliSenseByKindFieldAndSwitch)
{
    // In the journal (kind 0) each field id follows one of the four switches, as the cases pair
    // them, and any other id stays off. A read-only file turns IntelliSense off. In the extract
    // (kind 3) only a flagged file uses switches: there group 103 follows the third switch and
    // reference 104 the fourth, and other ids stay off. The chart (kind 1) is always off in these
    // cases.
    const struct {
        const char* name;
        int kind;
        bool readOnly, flagged;
        std::array<std::int32_t, 4> switches;
        int id;
        bool on;
    } cases[] = {
        {"journal account", 0, false, false, {1, 1, 1, 1}, 102, true},
        {"journal cost centre follows the first switch", 0, false, false, {0, 1, 1, 1}, 129, false},
        {"journal text", 0, false, false, {0, 1, 0, 0}, 105, true},
        {"journal group", 0, false, false, {1, 1, 0, 1}, 132, false},
        {"journal reference", 0, false, false, {0, 0, 0, 1}, 133, true},
        {"journal other field", 0, false, false, {1, 1, 1, 1}, 110, false},
        {"read-only file", 0, true, false, {1, 1, 1, 1}, 102, false},
        {"flagged extract group", 3, false, true, {0, 0, 1, 0}, 103, true},
        {"flagged extract reference", 3, false, true, {1, 1, 1, 0}, 104, false},
        {"flagged extract account field", 3, false, true, {1, 1, 1, 1}, 102, false},
        {"flagged extract journal group id", 3, false, true, {1, 1, 1, 1}, 132, false},
        {"plain extract", 3, false, false, {1, 1, 1, 1}, 103, false},
        {"chart", 1, false, false, {1, 1, 1, 1}, 102, false},
    };
    for (const auto& c : cases) {
        CVedrinDoc doc;
        doc.SetPresentationKind(c.kind);
        doc.Etat().readOnly = c.readOnly;
        doc.Params().compte.o.m_bPointage = c.flagged;
        // The four switches are assigned as one array, so each case replaces all of them.
        doc.Etat().intelliSense = c.switches;
        EXPECT_EQ(doc.IsIntelliSenseOn(c.id), c.on) << c.name;
    }
}

TEST(DocState, EditedPresentationsAndLineHeight)
{
    CVedrinDoc doc;
    // Of kinds -1 to 24, only 0, 1, 14, 18 and 24 count as editable by default, and the line
    // height is 18 in every one of them.
    for (int kind = -1; kind <= 24; ++kind) {
        doc.SetPresentationKind(kind);
        const bool saisie = kind == 0 || kind == 1 || kind == 14 || kind == 18 || kind == 24;
        EXPECT_EQ(doc.IsPresentationSaisie(), saisie) << kind;
        EXPECT_EQ(doc.GetHauteurLigne(), 18) << kind;
    }
    doc.SetPresentationKind(3);
    // Pointage makes the extract (kind 3) editable.
    doc.Params().compte.o.m_bPointage = 1;
    EXPECT_TRUE(doc.IsPresentationSaisie());
    doc.SetPresentationKind(21);
    // The spreadsheet (kind 21) counts as editable once it is marked editable, but its line height
    // stays 18 until it is actually being edited.
    doc.Tableur().editable = 1;
    EXPECT_TRUE(doc.IsPresentationSaisie());
    EXPECT_EQ(doc.GetHauteurLigne(), 18);
    doc.Tableur().enModification = 1;
    EXPECT_EQ(doc.GetHauteurLigne(), 25);
    doc.SetPresentationKind(0);
    EXPECT_EQ(doc.GetHauteurLigne(), 18);   // edit mode counts only while the spreadsheet is shown
}

TEST(DocState, CurrencyLockFollowsFileAndPassword)
{
    const struct {
        bool readOnly;
        std::uint32_t droits;
        bool locked;
    } cases[] = {{false, 1007, false}, {true, 1007, true}, {false, 1006, true}};
    for (const auto& c : cases) {
        CVedrinDoc doc;
        doc.Etat().readOnly = c.readOnly;
        doc.Etat().droits = c.droits;
        EXPECT_EQ(doc.IsMonnaiesVerrouillees(), c.locked) << c.readOnly << " " << c.droits;
    }
}

TEST(DocState, GermanVATCodesFromSixKnownNames)
{
    // The VAT code names are looked up in the program resources, which must be installed first.
    vizadu::res::InstallProgramResources();
    CVedrinDoc doc;
    EXPECT_FALSE(doc.IsTVACodesAllemands());   // no code, French resources
    const char* names[] = {"AWGEB", "BDA", "EV", "N80", "FREI", "UST", "VSIB"};
    int known = 0;
    for (const char* name : names) {
        auto* code = new CTVACode;
        code->SetName(name);
        ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
        // N80 is not among the known names. The count reaches 6 only at VSIB, the last name, so
        // the check turns true only then.
        if (std::string(name) != "N80") ++known;
        EXPECT_EQ(doc.IsTVACodesAllemands(), known >= 6) << name;
    }
}

}  // namespace
