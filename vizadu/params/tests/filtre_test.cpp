/*
 * Checks the entry filter's stored text form and its services through small cases. A filter is
 * written with Serialize into an in-memory text stream, read back from that text into another
 * filter, and compared field by field or with IsEqual. Other cases drive IsActive and Toggle with
 * a context built from a presentation kind and a period count. The rest check the amount scaling,
 * the one-year date shift, the source bits and Copy.
 */
#include <gtest/gtest.h>

#include "params_fixture.h"
#include "vizadu/params/filtre_ecritures.h"
#include "vizadu/text/date_text.h"

namespace {

// Writes a copy of f at the given version, then reads the text into `into`. Fields that the
// version does not read keep the values `into` arrived with, which the version 89 case relies on.
CFiltreEcritures RoundTrip(const CFiltreEcritures& f, int version, CFiltreEcritures into = {})
{
    params_test::TextOut out;
    CFiltreEcritures copy = f;
    copy.Serialize(out.dual, version);
    params_test::TextIn in(out.dual.GetText());
    into.Serialize(in.dual, version);
    return into;
}

// A filter with values in the regular part, in the part read only from version 90 (the piece and
// group texts) and in the reserved areas, including an amount beyond 32 bits, so one round trip
// exercises several kinds of field.
CFiltreEcritures Filled()
{
    CFiltreEcritures f;
    f.m_DateDebut = 44927;
    f.m_nPeriodeFin = 3;
    f.m_strLibelle = "loyer";
    f.m_MontantMin = -123456789012LL;
    f.m_QuantiteMax = 5000;
    f.m_nCodeTVA = 7;
    f.m_fTauxTVA = 7.7f;
    f.m_bComptesCaches = 0;
    f.m_bBanking = 1;
    f.m_strPieceDe = "A1";
    f.m_strGroupe = "G";
    f.m_strReserve[1] = "r2";
    f.m_strReserve[6] = "r7";
    f.m_Reserve[900] = 0x5A;
    return f;
}

TEST(Filtre, StoredFormRoundTrips)
{
    const CFiltreEcritures f = Filled();
    const CFiltreEcritures r = RoundTrip(f, 94);
    EXPECT_EQ(r.IsEqual(f), 1);
    EXPECT_EQ(r.m_Reserve[900], 0x5A);
    EXPECT_EQ(r.m_strReserve, f.m_strReserve);

    // Before version 90 the extension part is neither written nor read.
    CFiltreEcritures keep;
    keep.m_strGroupe = "old";
    // keep starts with a group text so the check below can tell the field was left unread rather
    // than read as empty; the piece text stays at its default for the same reason.
    const CFiltreEcritures old = RoundTrip(f, 89, keep);
    EXPECT_EQ(old.m_strGroupe, "old");
    EXPECT_EQ(old.m_strPieceDe, "");
    EXPECT_EQ(old.m_strLibelle, "loyer");
}

TEST(Filtre, StoredValuesWithSpecialReadings)
{
    struct Case {
        const char* name;
        void (*set)(CFiltreEcritures&);
        bool (*check)(const CFiltreEcritures&);
    };
    // Each case sets one value whose stored form differs from its in-memory form, then checks what
    // reading gives back: both VAT codes come back unchanged, both blocked switches read as
    // blocked only, and categories 0 read as 0xFFFF.
    const Case cases[] = {
        {"no_vat_code_stored_as_0", [](CFiltreEcritures& f) { f.m_nCodeTVA = 0xFFFF; },
         [](const CFiltreEcritures& f) { return f.m_nCodeTVA == 0xFFFF; }},
        {"vat_code_0_stored_as_ffff", [](CFiltreEcritures& f) { f.m_nCodeTVA = 0; },
         [](const CFiltreEcritures& f) { return f.m_nCodeTVA == 0; }},
        {"both_blocked_switches_read_as_blocked",
         [](CFiltreEcritures& f) { f.m_bBloquees = f.m_bNonBloquees = 1; },
         [](const CFiltreEcritures& f) { return f.m_bBloquees == 1 && f.m_bNonBloquees == 0; }},
        {"categories_0_read_as_all", [](CFiltreEcritures& f) { f.m_nCategories = 0; },
         [](const CFiltreEcritures& f) { return f.m_nCategories == 0xFFFF; }},
    };
    for (const Case& c : cases) {
        CFiltreEcritures f;
        c.set(f);
        EXPECT_TRUE(c.check(RoundTrip(f, 94))) << c.name;
    }
    // The VAT code's stored word is the exchanged one.
    params_test::TextOut out;
    CFiltreEcritures none;
    none.Serialize(out.dual, 94);
    // Character offset of the VAT code's word in the text a default filter writes at version 94,
    // summed from the widths of the fields written before it; the four characters there must be
    // zeros.
    const std::size_t vatAt = 8 * 2 + 4 * 2 + 8 * 4 + (8 + 8 + 8 + 8 + 8 + 8) + 16 * 2 + 8 * 3 + 8 + 8 * 2 + 4;
    EXPECT_EQ(out.dual.GetText().substr(vatAt, 4), "0000");
}

TEST(Filtre, ActivityByKind)
{
    struct Case {
        const char* name;
        int kind;
        int periodes;
        void (*set)(CFiltreEcritures&);
        int active;
    };
    // Defaults are inactive for both kinds. A start date makes kind 0 active, but not kind 1 when
    // m_nOrigine is 1. Periods 1 to 11 of 12 leave kind 4 inactive but activate kind 0. Kind 13
    // ignores a lone start date and turns active only with m_bTousCriteres.
    const Case cases[] = {
        {"default_journal", 0, 12, [](CFiltreEcritures&) {}, 0},
        {"default_vat_statement", 13, 12, [](CFiltreEcritures&) {}, 0},
        {"date_set", 0, 12, [](CFiltreEcritures& f) { f.m_DateDebut = 100; }, 1},
        {"date_set_by_account_list", 1, 12, [](CFiltreEcritures& f) { f.m_DateDebut = 100; f.m_nOrigine = 1; }, 0},
        {"statement_neutral_periods", 4, 12,
         [](CFiltreEcritures& f) { f.m_nModeDates = 1; f.m_nPeriodeDebut = 1; f.m_nPeriodeFin = 11; }, 0},
        {"journal_same_periods", 0, 12,
         [](CFiltreEcritures& f) { f.m_nModeDates = 1; f.m_nPeriodeDebut = 1; f.m_nPeriodeFin = 11; }, 1},
        {"categories_cut", 2, 12, [](CFiltreEcritures& f) { f.m_nCategories = 0x6; }, 1},
        {"hidden_accounts_off", 2, 12, [](CFiltreEcritures& f) { f.m_bComptesCaches = 0; }, 1},
        {"vat_statement_dates_only", 13, 12, [](CFiltreEcritures& f) { f.m_DateDebut = 100; }, 0},
        {"vat_statement_criteria", 13, 12, [](CFiltreEcritures& f) { f.m_bTousCriteres = 1; }, 1},
    };
    for (const Case& c : cases) {
        CFiltreEcritures f;
        c.set(f);
        EXPECT_EQ(f.IsActive({c.kind, false, c.periodes, false}), c.active) << c.name;
    }
}

TEST(Filtre, ToggleSavesAndRestoresTheDatePart)
{
    CFiltreEcritures f;
    f.m_DateDebut = 100;
    f.m_DateFin = 200;
    f.m_nCategories = 0x6;
    f.m_bComptesCaches = 0;
    const FiltreContexte doc{2, false, 0, false};
    // The first Toggle returns 1 and leaves the filter inactive for this context; the second
    // returns 0 and puts back the dates, the categories and the hidden-accounts switch as they
    // were.
    EXPECT_EQ(f.Toggle(doc), 1);
    EXPECT_EQ(f.IsActive(doc), 0);
    EXPECT_EQ(f.Toggle(doc), 0);
    EXPECT_EQ(f.m_DateDebut, 100);
    EXPECT_EQ(f.m_DateFin, 200);
    EXPECT_EQ(f.m_nCategories, 0x6);
    EXPECT_EQ(f.m_bComptesCaches, 0);
}

TEST(Filtre, SmallServices)
{
    CFiltreEcritures f;
    EXPECT_EQ(f.HasNoValueCriteria(), 1);
    f.m_MontantMax = 500;
    EXPECT_EQ(f.HasNoValueCriteria(), 0);
    f.m_MontantMax = CFiltreEcritures::kMontantAbsent;
    EXPECT_EQ(f.HasNoValueCriteria(), 1);

    f.m_MontantMin = -1234;
    f.m_MontantMax = 1299;
    f.m_QuantiteMin = 7;
    // Dividing by 10 truncates toward zero: -1234 gives -123 and 1299 gives 129, not 130;
    // quantities are left alone.
    f.ScaleMontants(10, false);
    EXPECT_EQ(f.m_MontantMin, -123);
    EXPECT_EQ(f.m_MontantMax, 129);
    EXPECT_EQ(f.m_QuantiteMin, 7);

    vizui::DayNumber leap = 0;
    ASSERT_EQ(vizui::DateToDay(2024, 2, 29, leap), 0);
    f.m_DateDebut = leap;
    f.m_DateFin = 0;
    // 29 February moves to 28 February of the next year, and a zero date stays zero.
    f.ShiftDatesOneYear();
    int y, m, d;
    vizui::DayToDate(f.m_DateDebut, y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{2025, 2, 28}));
    EXPECT_EQ(f.m_DateFin, 0);

    f.m_bPasFacturation = 1;
    f.m_bSalaires = f.m_bPasSalaires = 1;
    EXPECT_EQ(f.GetProvenances(), 0x8 | 0x2);

    CFiltreEcritures target;
    target.m_bMarquees = 1;
    CFiltreEcritures source = Filled();
    source.m_bNonMarquees = 1;
    // Copy leaves the target's marking switches and reserved bytes as they were, yet IsEqual still
    // reports the filters equal, so IsEqual does not compare m_bNonMarquees or that reserved byte.
    target.Copy(source);
    EXPECT_EQ(target.m_bMarquees, 1);
    EXPECT_EQ(target.m_bNonMarquees, 0);
    EXPECT_EQ(target.m_strLibelle, "loyer");
    EXPECT_EQ(target.m_Reserve[900], 0);
    EXPECT_EQ(target.IsEqual(source), 1);
}

}  // namespace
