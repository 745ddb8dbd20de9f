// The texts of the fields read into the working records, and the field each error points at.
#include <functional>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/presentations/entry/error_fields.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"

namespace entrytest {
namespace {

using namespace entryline;

// One table row per parsed field: name becomes the test's suffix, code selects the field, setUp
// (if any) changes the document before parsing, result is the expected return and, when probe is
// set, probe(working entry) must equal held.
struct ParseCase {
    const char* name;
    int code;
    std::string text;
    std::function<void(CVedrinDoc&)> setUp;
    int result;
    // What the working entry holds afterwards ("" = not checked).
    std::function<std::string(const Ecriture&)> probe;
    std::string held;
};

// Probe helpers turn an entry member into text so every row can compare against a string; Amount
// prints the stored integer, so "1'250.50" shows as "125050".
std::string Debit(const Ecriture& e) { return e.debitAccount; }
std::string Amount(const Ecriture& e) { return std::to_string(e.amount); }

// Each row parses one text into a freshly cleared working entry of the journal shown by the
// fixture; "15.03.24" gives 45291 + 31 + 29 + 14 = 45365, counting from 1.1.2024 through a leap
// February.
const ParseCase kJournal[] = {
    {"placeholder_stands_for_the_other_side", kDebit, "...", nullptr, kLu,
     [](const Ecriture& e) { return std::to_string(e.IsDebitMultiple()); }, "1"},
    {"none_is_refused_without_the_option", kDebit, "(aucun)", nullptr, kErrDebitInconnu, nullptr, ""},
    {"none_is_taken_with_option_2", kDebit, "(aucun)", [](CVedrinDoc& d) { d.Options().options |= 0x2; }, kLu,
     [](const Ecriture& e) { return std::to_string(static_cast<unsigned char>(e.debitAccount[0])); }, "254"},
    {"number_found", kDebit, "1000", nullptr, kLu, Debit, "1000"},
    {"unknown_number", kCredit, "1234", nullptr, kErrCreditInconnu, nullptr, ""},
    {"hidden_account_by_number_is_not_unknown", kDebit, "1100", nullptr, kErrDebitCache, nullptr, ""},
    {"hidden_credit_account", kCredit, "1100", nullptr, kErrCreditCache, nullptr, ""},
    {"title_account", kDebit, "9000", nullptr, 41006, nullptr, ""},
    {"group_account", kCredit, "19", nullptr, 41009, nullptr, ""},
    {"blocked_account", kDebit, "1090", nullptr, 41010, nullptr, ""},
    {"one_title_match_gives_its_number", kDebit, "caiss", nullptr, kLu, Debit, "1000"},
    {"title_left_to_the_completion_popup_when_it_is_on", kDebit, "caiss",
     [](CVedrinDoc& d) { d.Etat().intelliSense[0] = 1; }, kErrDebitInconnu, nullptr, ""},
    {"several_title_matches_without_a_choice_is_a_cancel", kDebit, "Frais", nullptr, kAbandon, nullptr, ""},
    {"zero_amount_refused", kMontant, "0.00", nullptr, kErrMontantNul, nullptr, ""},
    {"zero_amount_allowed_by_option_0x4000", kMontant, "0.00",
     [](CVedrinDoc& d) { d.Options().options |= OptionsFichier::kZeroMontants; }, kLu, Amount, "0"},
    {"missing_amount", kMontant, "", nullptr, kErrMontantManque, nullptr, ""},
    {"amount_with_thousands", kMontant, "1'250.50", nullptr, kLu, Amount, "125050"},
    {"unreadable_amount", kMontant, "12x", nullptr, kErrMontantFaux, nullptr, ""},
    {"date_of_the_year", kDate, "15.03.24", nullptr, kLu, [](const Ecriture& e) { return std::to_string(e.date); }, "45365"},
    {"text_gets_its_capital_with_option_1", kLibelle, "loyer", [](CVedrinDoc& d) { d.Options().options |= 0x1; }, kLu,
     [](const Ecriture& e) { return std::string(e.text); }, "Loyer"},
    {"quantity_unreadable", kQuantite, "abc", nullptr, kErrQuantite, nullptr, ""},
    {"cost_centre_ignored_without_cost_accounting", kCentre, "Atelier", nullptr, kLu,
     [](const Ecriture& e) { return std::to_string(e.costCentre); }, "0"},
    {"unknown_cost_centre_refused_and_not_stored", kCentre, "Magasin", [](CVedrinDoc& d) { d.SetAnalytique(true); },
     kErrCentre, [](const Ecriture& e) { return std::to_string(e.costCentre); }, "0"},
};

// Takes the fixture's document, commit and fields, and gets each ParseCase row as GetParam().
class JournalFieldParsing : public EntryDoc, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(JournalFieldParsing, ReadsTheFieldIntoTheWorkingEntry)
{
    const ParseCase& c = GetParam();
    // Clears options 0x1 and 0x2 so only the rows whose setUp sets them see them back; otherwise
    // every row would start from whatever the fixture left.
    doc.Options().options &= ~(0x1u | 0x2u);
    if (c.setUp) c.setUp(doc);
    Ecriture& entry = commit.Parser().WorkingEntry();
    // Clearing first makes the probe see only what this one parse wrote, e.g. a cost centre still
    // 0 after a refused "Magasin".
    entry.Clear();
    std::string resolved;
    int created = 0;
    // The two final flags stay false here; other tests show the first lets "(aucun)" pass and the
    // second keeps an empty amount when the field is read-only.
    EXPECT_EQ(commit.Parser().ParseEntryField(c.code, c.text, -1, &created, &resolved, false, false), c.result);
    if (c.probe) EXPECT_EQ(c.probe(entry), c.held);
}

// The suffix comes from each row's name, so names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(Cases, JournalFieldParsing, ::testing::ValuesIn(kJournal),
                         [](const auto& info) { return std::string(info.param.name); });

using FieldParsing = EntryDoc;

// Resolving by title reports the account number back through resolved and sets created, which the
// caller can use to rewrite the field's text.
TEST_F(FieldParsing, AccountFoundByItsTitleIsReportedBackForTheField)
{
    CEntryFieldParser& parser = commit.Parser();
    std::string resolved;
    int created = 0;
    ASSERT_EQ(parser.ParseEntryField(kCredit, "ventes", -1, &created, &resolved, false, false), kLu);
    EXPECT_EQ(resolved, "3000");
    // created is 1 after "ventes" resolved to 3000 by its title.
    EXPECT_EQ(created, 1);
    // Several matches: the user's choice decides; the chosen number is read again.
    parser.chooseAccount = [](const std::vector<const Compte*>& accounts) {
        EXPECT_EQ(accounts.size(), 2u);
        return std::string(accounts.back()->number);
    };
    ASSERT_EQ(parser.ParseEntryField(kDebit, "frais", -1, &created, &resolved, false, false), kLu);
    EXPECT_EQ(resolved, "4210");
    EXPECT_STREQ(parser.WorkingEntry().debitAccount, "4210");
}

TEST_F(FieldParsing, NoneIsTakenWhenTheStatusAllowsIt)
{
    // Passing true as the sixth argument accepts "(aucun)" on the credit side without option 0x2.
    EXPECT_EQ(commit.Parser().ParseEntryField(kCredit, "(aucun)", -1, nullptr, nullptr, true, false), kLu);
}

TEST_F(FieldParsing, TwoCurrenciesAreRefusedAtTheSecondAccount)
{
    CEntryFieldParser& parser = commit.Parser();
    // 1030 carries EUR, so the entry takes EUR; 1040 carries USD and a second foreign currency is
    // refused.
    ASSERT_EQ(parser.ParseEntryField(kDebit, "1030", -1, nullptr, nullptr, false, false), kLu);
    EXPECT_EQ(parser.ParseEntryField(kCredit, "1040", -1, nullptr, nullptr, false, false), kErrDevisesMelangees);
    // One foreign account against a base one gives the entry that currency.
    ASSERT_EQ(parser.ParseEntryField(kCredit, "3000", -1, nullptr, nullptr, false, false), kLu);
    EXPECT_EQ(parser.WorkingEntry().currency, Account("1030")->currency);
}

TEST_F(FieldParsing, UnreadableAmountIsKeptWhenTheFieldIsReadOnly)
{
    // With the last argument true, an empty amount returns kLu instead of kErrMontantManque.
    EXPECT_EQ(commit.Parser().ParseEntryField(kMontant, "", -1, nullptr, nullptr, false, true), kLu);
}

TEST_F(FieldParsing, ChartOrderOutsideOneToNineIsRefusedAndKept)
{
    doc.SetPresentationKind(presentation::kPlan);
    CEntryFieldParser& parser = commit.Parser();
    const struct {
        const char* text;
        int result;
        int kept;
    } cases[] = {{"0", kErrOrdre, 0}, {"10", kErrOrdre, 10}, {"5", kLu, 5}, {"9", kLu, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(parser.ParseEntryField(kOrdre, c.text, -1, nullptr, nullptr, false, false), c.result) << c.text;
        EXPECT_EQ(parser.WorkingAccount().order, c.kept) << c.text;
    }
    // Only an account with the group flag can be the group: 1000 is refused, 19 accepted, a blank
    // clears the group and 7777, absent from the chart, is unknown.
    EXPECT_EQ(parser.ParseEntryField(kGroupement, "1000", -1, nullptr, nullptr, false, false), kErrPasUnGroupement);
    EXPECT_EQ(parser.ParseEntryField(kGroupement, "19", -1, nullptr, nullptr, false, false), kLu);
    EXPECT_STREQ(parser.WorkingAccount().group, "19");
    EXPECT_EQ(parser.ParseEntryField(kGroupement, " ", -1, nullptr, nullptr, false, false), kLu);
    EXPECT_STREQ(parser.WorkingAccount().group, "");
    EXPECT_EQ(parser.ParseEntryField(kGroupement, "7777", -1, nullptr, nullptr, false, false), kErrGroupementInconnu);
    // The title account 9000 is refused in this column too.
    EXPECT_EQ(parser.ParseEntryField(kBouclement, "9000", -1, nullptr, nullptr, false, false), kErrBouclementTitre);
    // Kinds without an entry line read nothing.
    doc.SetPresentationKind(presentation::kBalance);
    // The balance has no entry line, so any field returns kManquant and reads nothing.
    EXPECT_EQ(parser.ParseEntryField(kNumero, "1000", -1, nullptr, nullptr, false, false), kManquant);
}

// The chart's type, VAT, currency and cost-centre columns read into the working account.
TEST_F(FieldParsing, ChartColumnsOfTypeVatCurrencyAndCostCentre)
{
    doc.SetPresentationKind(presentation::kPlan);
    // A cost centre with id 7 is added so the name columns have one to find; the test expects
    // "atelier" to match the stored "ATELIER".
    auto* atelier = new CCentreCharge;
    atelier->SetName("ATELIER");
    ASSERT_EQ(atelier->InsertInListWithId(7, doc.Listes().centres), CIDObject::kInserted);
    CEntryFieldParser& parser = commit.Parser();
    Compte& account = parser.WorkingAccount();
    account.SetNumero("4500");
    // Every column of this test is read into the same working account, so each check sees the
    // effect of the parses before it.
    const auto parse = [&](int column, const char* text) {
        return parser.ParseEntryField(column, text, -1, nullptr, nullptr, false, false);
    };

    EXPECT_EQ(parse(kType, "gr"), kLu);
    EXPECT_TRUE(account.IsGroupe());
    // An unknown type text returns this code.
    EXPECT_EQ(parse(kType, "xyz"), 41104);

    // The VAT column is account@rate, with an optional second pair after '/'; an unknown account
    // in either pair, or a '/' with nothing after it, is refused, and an empty text clears both
    // accounts and the rate.
    EXPECT_EQ(parse(kTVA, "1020@8.1/1000@7.7"), kLu);
    EXPECT_STREQ(account.vatAccount, "1020");
    EXPECT_STREQ(account.vatAccount2, "1000");
    EXPECT_FLOAT_EQ(account.vatRate, 8.1f);
    EXPECT_FLOAT_EQ(account.vatRate2, 7.7f);
    EXPECT_EQ(parse(kTVA, "7777@8.1"), kErrCompteTVA);
    EXPECT_EQ(parse(kTVA, "1020@8.1/7777@7.7"), kErrCompteTVA);
    EXPECT_EQ(parse(kTVA, "1020@8.1/"), kErrSyntaxeTVA);
    EXPECT_EQ(parse(kTVA, ""), kLu);
    EXPECT_STREQ(account.vatAccount, "");
    EXPECT_STREQ(account.vatAccount2, "");
    EXPECT_FLOAT_EQ(account.vatRate, 0.0f);
    // A file that keeps its VAT accounts on the codes takes a code.
    doc.Options().options |= OptionsFichier::kTVACodes;
    EXPECT_EQ(parse(kTVA, "V77"), kErrCodeTVA);
    EXPECT_EQ(parse(kTVA, ""), kLu);
    EXPECT_EQ(account.vatCode, 0);

    // A known currency code sets a non-zero currency, an unknown one is refused and an empty text
    // goes back to 0, the base currency.
    EXPECT_EQ(parse(kMonnaie, "EUR"), kLu);
    EXPECT_NE(account.currency, 0);
    EXPECT_EQ(parse(kMonnaie, "XYZ"), kErrMonnaie);
    EXPECT_EQ(parse(kMonnaie, ""), kLu);
    EXPECT_EQ(account.currency, 0);

    EXPECT_EQ(parse(kCentreDefaut, "atelier"), kLu);
    EXPECT_EQ(account.costCentre, 7);
    EXPECT_EQ(parse(kCentreDefaut, "MAGASIN"), kErrCentre);
    // A blank cost centre clears the default back to 0.
    EXPECT_EQ(parse(kCentreDefaut, " "), kLu);
    EXPECT_EQ(account.costCentre, 0);
    // "OQ" sets both the cost-centre mode and the quantity mode to 1.
    EXPECT_EQ(parse(kModeCentre, "OQ"), kLu);
    EXPECT_EQ(account.costCentreMode, 1);
    EXPECT_EQ(account.quantityMode, 1);
}

// An account whose entries were posted in its currency keeps it.
TEST_F(FieldParsing, CurrencyOfAnAccountWithEntriesCannotChange)
{
    // Storing a line that posts to 1000 in the base currency gives that account entries before its
    // currency is edited.
    Type("15.03.24", "1000", "3000", "Vente", "10.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    doc.SetPresentationKind(presentation::kPlan);
    CEntryFieldParser& parser = commit.Parser();
    parser.WorkingAccount().SetNumero("1000");
    // Moving 1000 to EUR is refused and its currency stays 0; the empty text, which keeps the base
    // currency, is accepted.
    EXPECT_EQ(parser.ParseEntryField(kMonnaie, "EUR", 0, nullptr, nullptr, false, false), kErrMonnaieUtilisee);
    EXPECT_EQ(parser.WorkingAccount().currency, 0);
    EXPECT_EQ(parser.ParseEntryField(kMonnaie, "", 0, nullptr, nullptr, false, false), kLu);
}

// The second text, the side amount and the exchange rate of a journal line.
TEST_F(FieldParsing, SecondTextSideAmountAndRateOfTheJournalLine)
{
    CEntryFieldParser& parser = commit.Parser();
    const auto parse = [&](int code, const char* text) {
        return parser.ParseEntryField(code, text, -1, nullptr, nullptr, false, false);
    };
    // The second text and the side amount are written to the entry road's Saisie, while the rate
    // goes into the working entry: "12.40" is 1240 and "0.953125" is 953125, and an empty rate
    // gives 0.
    EXPECT_EQ(parse(kLibelle2, "Escompte 2%"), kLu);
    EXPECT_EQ(doc.EntryRoad().Saisie().texte2, "Escompte 2%");
    EXPECT_EQ(parse(kMontantCote, "12.40"), kLu);
    EXPECT_EQ(doc.EntryRoad().Saisie().montantCote, 1240);
    EXPECT_EQ(parse(kMontantCote, "1x"), kErrMontantFaux);
    EXPECT_EQ(parse(kCours, "0.953125"), kLu);
    EXPECT_EQ(parser.WorkingEntry().rate, 953125);
    EXPECT_EQ(parse(kCours, ""), kLu);
    EXPECT_EQ(parser.WorkingEntry().rate, 0);
}

// Needs no document, since ChampPourErreur maps an error and a presentation kind to a field id,
// with 0 for no field.
TEST(ErrorFields, EachErrorPointsAtItsField)
{
    const struct {
        int error;
        int kind;
        int field;
    } cases[] = {
        {41004, 0, 102}, {41005, 0, 103}, {41021, 0, 0}, {43001, 0, 103}, {41104, 0, 104}, {41012, 0, 105},
        {41489, 0, 106}, {41013, 0, 106}, {41110, 1, 107}, {41113, 1, 108}, {41118, 1, 109}, {41375, 0, 129},
        {41490, 0, 130}, {41339, 0, 131}, {41124, 0, 129}, {41124, 1, 129}, {41124, 14, 0}, {41319, 0, 120},
        {41320, 0, 120}, {0, 0, 0}, {1, 0, 0}, {99999, 0, 0},
    };
    // The same error can depend on the kind: 41124 points at 129 in kinds 0 and 1 but at nothing
    // in kind 14, and errors not in the mapping, such as 0, 1 or 99999, give 0.
    for (const auto& c : cases)
        EXPECT_EQ(ChampPourErreur(c.error, c.kind), c.field) << c.error << " in kind " << c.kind;
}

}  // namespace
}  // namespace entrytest
