/*
 * Checks the currency closing, which posts one automatic gain or loss entry for each
 * foreign-currency account whose value at the current rate differs from its book balance. The
 * fixture has one EUR currency at 1050000 with unit 1, that is 1.05. Its two libelles name the
 * loss account (6900) and the gain account (7900). Account 1030 holds 100.00 EUR booked at 100.00:
 * a gain of 5.00. Account 1040 is booked at 105.00, so it has no difference. The debt 2030 is
 * booked at 104.00: a loss of 1.00. Posted lists what was stored so the tests can compare it as
 * text.
 */
#include "vizadu/presentations/currency_closing.h"

#include <string>
#include <vector>

#include "pres_fixture.h"
#include "vizadu/engine/core/posting.h"

namespace {

using prestest::MakeAccount;

class CurrencyClosing : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        eur = AddCurrency("EUR", 1050000, 1);
        // libelles[0] is the loss account and libelles[1] the gain account, as the posted entries
        // show: losses are debited to 6900 and gains credited to 7900.
        Currency(eur).libelles = {"6900", "7900"};
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(Foreign("1030", "Banque EUR", kCatActif, 10000, 0, 10000, 0));     // gain 5.00
        Add(Foreign("1040", "Compte EUR juste", kCatActif, 10000, 0, 10500, 0));  // no difference
        Add(Foreign("2030", "Dette EUR", kCatPassif, 0, 10000, 0, 10400));     // loss 1.00
        Add(MakeAccount("6900", "Pertes de change", kCatCharge));
        Add(MakeAccount("7900", "Gains de change", kCatProduit));
    }
    CMonnaie& Currency(std::uint16_t id) { return *static_cast<CMonnaie*>(doc.Listes().monnaies.GetById(id)); }
    Compte Foreign(const char* number, const char* title, std::uint16_t category, Montant cd, Montant cc,
                   Montant d, Montant c)
    {
        Compte a = MakeAccount(number, title, category);
        a.currency = eur;
        a.currencyDebit = cd;
        a.currencyCredit = cc;
        a.debit = d;
        a.credit = c;
        return a;
    }
    // Each stored entry is written as "debit/credit amount text", followed by " auto" when
    // kEcrAutomatique is set.
    std::vector<std::string> Posted()
    {
        std::vector<std::string> out;
        PtrList* master = &doc.GetVizadu()->ecritures;
        for (int i = 0; i < vedrin_liste_nombre(master); ++i) {
            const auto& e = *static_cast<const Ecriture*>(PtrListAt(master, i));
            out.push_back(std::string(e.debitAccount) + "/" + e.creditAccount + " " + std::to_string(e.amount) + " " +
                          e.text.c_str() + ((e.flags & kEcrAutomatique) ? " auto" : ""));
        }
        return out;
    }

    std::uint16_t eur = 0;
};

// With options 0x1 and 0x2, each entry's text is followed by the account title and the rate, as in
// "Banque EUR 1.05". Account 1040 gets no entry. Once both entries are posted, the currency no
// longer needs closing.
TEST_F(CurrencyClosing, GainAndLossEntriesForEveryAccountWithADifference)
{
    EXPECT_EQ(pres::GetMonnaiesACloturer(doc, "", "", 62), (std::vector<std::uint16_t>{eur}));
    pres::ClotureMonnaies p;
    p.date = 46022;
    p.texteGain = "Gain de change";
    p.textePerte = "Perte de change";
    p.options = 0x1 | 0x2;
    p.categories = 62;
    const pres::ResultatCloture r = pres::CloturerMonnaies(doc, p);
    EXPECT_EQ(r.resultat, 0);
    EXPECT_EQ(r.ecritures, 2);
    EXPECT_EQ(r.nonCloturees, 0);
    EXPECT_EQ(Posted(), (std::vector<std::string>{"1030/7900 500 Gain de change Banque EUR 1.05 auto",
                                                  "6900/2030 100 Perte de change Dette EUR 1.05 auto"}));
    EXPECT_TRUE(pres::GetMonnaiesACloturer(doc, "", "", 62).empty());
}

TEST_F(CurrencyClosing, RangeAndMissingAccounts)
{
    pres::ClotureMonnaies p;
    p.date = 46022;
    p.texteGain = "G";
    p.textePerte = "P";
    // Setting premier to 2030 leaves out 1030, so only the debt's loss is posted. With options 0,
    // the entry text is the bare loss text.
    p.premier = "2030";
    EXPECT_EQ(pres::CloturerMonnaies(doc, p).ecritures, 1);
    EXPECT_EQ(Posted(), (std::vector<std::string>{"6900/2030 100 P auto"}));

    // Without a gain account, account 1030 (the only account up to dernier) cannot be closed. It
    // is counted in nonCloturees, and nothing is posted.
    Currency(eur).libelles[1].clear();
    p.premier.clear();
    p.dernier = "1030";
    const pres::ResultatCloture r = pres::CloturerMonnaies(doc, p);
    EXPECT_EQ(r.ecritures, 0);
    EXPECT_EQ(r.nonCloturees, 1);
}

TEST_F(CurrencyClosing, MissingGainOrLossAccountsAreListedWrapped)
{
    std::string message;
    EXPECT_TRUE(pres::CheckComptesChange(doc, message));
    // None of these ten currencies has a gain or loss account. The message lists their codes eight
    // to a line, each line indented by two spaces.
    for (const char* code : {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"}) AddCurrency(code, 1000000, 1);
    EXPECT_FALSE(pres::CheckComptesChange(doc, message));
    EXPECT_NE(message.find("\n\n  AAA, BBB, CCC, DDD, EEE, FFF, GGG, HHH, \n  III, JJJ\n\n"), std::string::npos)
        << message;
}

}  // namespace
