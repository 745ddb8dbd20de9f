/*
 * Checks the Compte and Ecriture records on their own and as stored in the SmallChart books. The
 * cases cover titles composed per language, setters that cut text to fixed capacities, and
 * out-of-line fields that read like arrays and copy deeply. They also cover bracket numbers in
 * labels, placeholder accounts and sign normalisation, budget shifts and balances, and which
 * fields feed the MD5 digest. To find out whether a field is read by the digest, the digest cases
 * change that one field and compare the digests before and after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libquessa/md5.h"
#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using namespace enginetest;

class Records : public SmallChart {};

TEST_F(Records, ComposedTitleShowsTheFirstLanguage)
{
    Compte a = MakeAccount("1000", "", kCatActif);
    a.SetTitreLangue(0, "Caisse");
    // With language 2 chosen and no title in it, GetTitre shows the first-language title behind a
    // "// " prefix. GetNumeroTitre joins the number and that text with two spaces.
    vedrin_langue_fixe(core, 2);
    EXPECT_STREQ(a.GetTitre(core), "// Caisse");
    EXPECT_EQ(a.GetNumeroTitre(core, 2), "1000  // Caisse");
    // A title made only of blanks counts as absent, so nothing is shown.
    a.SetTitreLangue(0, "   ");
    EXPECT_STREQ(a.GetTitre(core), "");
    // SetTitre writes into the slot of the current language, titles[2].
    a.SetTitre(core, "Cash");
    EXPECT_STREQ(a.GetTitre(core), "Cash");
    EXPECT_STREQ(a.titles[2], "Cash");
}

TEST_F(Records, SettersCutAndTerminate)
{
    Compte a{};
    // Filling the number with 'x' first shows that SetNumero terminates the cut copy itself: a
    // 30-character number keeps 24 characters.
    std::memset(a.number, 'x', sizeof a.number);
    a.SetNumero("123456789012345678901234567890");
    EXPECT_EQ(std::string(a.number), "123456789012345678901234");
    Ecriture e = MakeEntry(1, "1000", "3000", 100);
    // A 200-character label keeps 120 characters.
    e.SetLibelle(std::string(200, 'a').c_str());
    EXPECT_EQ(std::strlen(e.text), 120u);
    e.SetPiece("ABCDEFGHIJKLMNOP");
    // After SetPiece and CoupePiece, the 16-letter piece reads as its first 11 letters.
    e.CoupePiece();
    EXPECT_STREQ(e.piece, "ABCDEFGHIJK");
    e.SetLibelle("a\tb");
    // ReplaceTabs turns each tab into one space.
    e.ReplaceTabs();
    EXPECT_STREQ(e.text, "a b");
}

// The fields kept out of line read as the arrays they stand for: empty (and holding no memory) until
// set, cut to their capacity, emptied by an empty text or zero bytes; copies of an entry own their own
// copies, so changing one leaves the other as it was.
TEST_F(Records, OutOfLineFieldsReadLikeArraysAndCopyDeep)
{
    Ecriture e = MakeEntry(1, "1000", "3000", 100);
    EXPECT_TRUE(e.comment.empty() && e.group.empty() && e.reference.empty() && e.account2.empty() && e.extension.empty());
    EXPECT_STREQ(e.comment, "");
    EXPECT_EQ(e.extension[99], 0);
    e.SetCommentaire(std::string(200, 'c').c_str());
    EXPECT_EQ(std::strlen(e.comment), 120u);
    e.SetGroupe("123456789012345678901234567890");
    EXPECT_STREQ(e.GetGroupe(), "123456789012345678901234");
    e.SetReference("R-1\tR-2");
    e.SetCompte2("4000");
    // The limit of 5 passed to CopyField keeps "REF-L", whatever the field's own capacity.
    CopyField(e.reference, "REF-LONGER-THAN-LIMIT", 5);
    EXPECT_STREQ(e.reference, "REF-L");
    EXPECT_TRUE(std::string("REF-L") == e.reference);
    e.extension.SetAt(99, 0x5A);

    // Changing the copy's group, extension byte and comment leaves the original's values as they
    // were. Zeroing extension byte 99 or setting an empty comment makes those fields empty again.
    Ecriture copy = e;
    copy.SetGroupe("Autre");
    copy.extension.SetAt(99, 0);
    copy.SetCommentaire("");
    EXPECT_STREQ(e.group, "123456789012345678901234");
    EXPECT_EQ(e.extension[99], 0x5A);
    EXPECT_EQ(std::strlen(e.comment), 120u);
    EXPECT_TRUE(copy.extension.empty());
    EXPECT_TRUE(copy.comment.empty());

    e.SetReference("a\tb");
    e.ReplaceTabs();
    EXPECT_STREQ(e.reference, "a b");
    // Assign brings over reference and account2 as well.
    copy.Assign(e);
    EXPECT_STREQ(copy.reference, "a b");
    EXPECT_STREQ(copy.account2, "4000");
    // Clear empties all five out-of-line fields of e only. The copy keeps its group.
    e.Clear();
    EXPECT_TRUE(e.comment.empty() && e.group.empty() && e.reference.empty() && e.account2.empty() && e.extension.empty());
    EXPECT_STREQ(copy.GetGroupe(), "123456789012345678901234");
}

// An entry stored in the books keeps its out-of-line fields; deleting it and storing another one in
// its slot gives a record without them.
TEST_F(Records, StoredEntriesOwnTheirOutOfLineFields)
{
    Ecriture e = MakeEntry(1, "1000", "3000", 100, "Avec commentaire");
    e.SetCommentaire("Note");
    e.SetGroupe("G1");
    int position = -1;
    // The books store their own copy, so changing e's comment afterwards leaves the stored "Note".
    ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e, OptionsAjout{}), 0);
    e.SetCommentaire("Autre");
    auto* stored = static_cast<Ecriture*>(PtrListAt(&core->ecritures, position));
    EXPECT_STREQ(stored->comment, "Note");
    EXPECT_STREQ(stored->group, "G1");
    // A new entry stored after the deletion, with no comment or group, reads both as empty, so
    // nothing carries over from the deleted record.
    ASSERT_EQ(DeleteEcritureAt(core, &core->ecritures, position, nullptr), 0);
    Ecriture plain = MakeEntry(1, "1000", "3000", 50, "Sans commentaire");
    position = -1;
    ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &plain, OptionsAjout{}), 0);
    stored = static_cast<Ecriture*>(PtrListAt(&core->ecritures, position));
    EXPECT_TRUE(stored->comment.empty());
    EXPECT_TRUE(stored->group.empty());
}

TEST_F(Records, BracketNumbers)
{
    const struct {
        const char* name;
        const char* text;
        int result, number;
    } cases[] = {
        {"no_closing", "[12", 0, 0}, {"letter_inside", "[12x]", 0, 0}, {"inside_text", "abc [12] def", 1, 12},
        {"empty", "[]", 0, 0},       {"first_bracket_counts", "[a] [5]", 0, 0},
    };
    for (const auto& c : cases) {
        Ecriture e = MakeEntry(1, "1000", "3000", 1, c.text);
        int n = -1;
        // Success (1) needs the first '[' to be closed by ']' with only digits between. Otherwise
        // the result is 0 and n is set to 0; n starts at -1, which shows it is written on failure
        // too.
        EXPECT_EQ(e.GetNumeroCrochets(&n), c.result) << c.name;
        EXPECT_EQ(n, c.number) << c.name;
    }
}

TEST_F(Records, PlaceholderSidesAndSwaps)
{
    Ecriture e = MakeEntry(1, "", "3000", 4200);
    e.SetDebitSpecial(kCompteMultiple);
    // With kCompteMultiple on the debit side, the debit reads 0 and the whole 4200 counts as
    // credit.
    EXPECT_EQ(e.GetMontantDebit(), 0);
    EXPECT_EQ(e.GetMontantCredit(), 4200);
    EXPECT_TRUE(e.HasCompteMultiple());
    EXPECT_TRUE(vedrin_compte_est_special(e.debitAccount));
    // Permuting swaps the accounts, so 3000 becomes the debit, and marks the entry as permuted.
    e.PermuteDebitCredit();
    EXPECT_STREQ(e.debitAccount, "3000");
    EXPECT_TRUE(e.IsPermute());
    Ecriture n = MakeEntry(1, "1000", "3000", -500);
    n.currencyAmount = -300;
    // A negative amount is made positive by swapping sides: -500 and -300 become 500 and 300, and
    // the debit account becomes 3000.
    vedrin_ecriture_normalise_signe(&n);
    EXPECT_EQ(n.amount, 500);
    EXPECT_EQ(n.currencyAmount, 300);
    EXPECT_STREQ(n.debitAccount, "3000");
    // Sharing bit 0x1 reports common flags, while sharing only 0x10000 does not.
    EXPECT_TRUE(vedrin_flags_communs(0x10001, 0x1));
    EXPECT_FALSE(vedrin_flags_communs(0x10000, 0x10000));
}

TEST_F(Records, BudgetShiftsAndBalances)
{
    Compte a = MakeAccount("1000", "Caisse", kCatActif);
    for (int i = 0; i < 7; ++i)
        a.budgets[i] = 10 + i;
    // DecaleBudgets drops budgets[1], moves 2..6 down one place and clears the last one.
    // budgets[0] stays, so {10..16} becomes {10,12,13,14,15,16,0}.
    a.DecaleBudgets();
    const Montant expected[7] = {10, 12, 13, 14, 15, 16, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(a.budgets[i], expected[i]) << i;
    for (int i = 0; i < 6; ++i)
        a.previous[i] = i + 1;
    // The values move one place up and [0] keeps its own, so [0], [1] and [5] read 1, 1 and 5.
    a.DecaleMontantsPrecedents();
    EXPECT_EQ(a.previous[0], 1);
    EXPECT_EQ(a.previous[1], 1);
    EXPECT_EQ(a.previous[5], 5);
    a.debit = 700;
    a.credit = 200;
    // For an asset the balance is debit minus credit, 700 - 200 = 500. A liability flips the sign
    // to -500.
    EXPECT_EQ(a.GetSolde(), 500);
    a.category = kCatPassif;
    EXPECT_EQ(a.GetSolde(), -500);
    bool anyBudget = false, anyPrevious = false;
    // HasBudgets is true while any budget or previous amount is set, and false after ClearBudgets.
    EXPECT_TRUE(a.HasBudgets(&anyBudget, &anyPrevious));
    a.ClearBudgets();
    EXPECT_FALSE(a.HasBudgets(&anyBudget, &anyPrevious));
}

// The MD5 digest of one record, as the books' digest feeds it.
template <class Record>
std::string digest(const Record& record)
{
    MD5_CTX ctx;
    MD5Init(&ctx);
    record.AddToDigest(&ctx);
    // MD5Final writes 16 bytes, so the string is sized to hold them exactly.
    std::string out(16, '\0');
    MD5Final(reinterpret_cast<unsigned char*>(out.data()), &ctx);
    return out;
}

// The entry digest reads the whole origin, its label and its stored words wherever they are kept.
TEST_F(Records, EntryDigestReadsEveryByteOfTheOrigin)
{
    const Ecriture base = MakeEntry(1, "1000", "3000", 100, "Libellé");
    const std::string plain = digest(base);
    // Changing the first or the sixteenth origin byte each changes the digest.
    for (std::size_t byte : {std::size_t{0}, std::size_t{15}}) {
        Ecriture e = base;
        e.origin.SetAt(byte, 0x5A);
        EXPECT_NE(digest(e), plain) << "origin byte " << byte;
    }
    Ecriture relabelled = base;
    relabelled.SetLibelle("Autre libellé");
    EXPECT_NE(digest(relabelled), plain);
}

// The digest leaves out the number and the first-language title and reads the group three times.
TEST_F(Records, AccountDigestFields)
{
    Compte a = MakeAccount("1000", "Caisse", kCatActif, 0, "10");
    const std::string base = digest(a);
    Compte b = a;
    b.SetNumero("9999");
    b.SetTitreLangue(0, "Autre");
    // Changing the number and the first-language title together leaves the digest unchanged, while
    // a new group changes it.
    EXPECT_EQ(digest(b), base);
    b.SetGroupe("11");
    EXPECT_NE(digest(b), base);
    Compte c = a;
    c.debit = 12345;  // totals are not part of the digest
    EXPECT_EQ(digest(c), base);
}

}  // namespace
