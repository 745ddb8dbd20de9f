// A document for the budget tests: the small chart of the document-service tests with charges and
// products under group accounts, four cost centres (three analysis centres and a distribution code
// over them) and imputation periods of the months January to April 2026.
//   9    Resultat (group of 3 and 4)
//   3    Produits (group)  3000 Ventes
//   4    Charges (group)   4000 Achats, 4100 Loyers, 3100 Subventions (a products account under charges)
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/res/res.h"

namespace budgettest {

using docsvctest::Day;

class BudgetBooks : public docsvctest::Books {
public:
    static constexpr std::uint16_t kAdm = 1, kAtelier = 2, kVente = 3, kRepartition = 4;

    // Before the document is made, so that it takes the program's texts.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }

    void SetUp() override
    {
        Books::SetUp();
        Vizadu* core = doc.GetVizadu();
        using enginetest::MakeAccount;
        for (const Compte& a : {MakeAccount("9", "Resultat", kCatProduit, kCompteGroupeFlag),
                                MakeAccount("3", "Produits", kCatProduit, kCompteGroupeFlag, "9"),
                                MakeAccount("4", "Charges", kCatCharge, kCompteGroupeFlag, "9"),
                                MakeAccount("3100", "Subventions", kCatProduit, 0, "4"),
                                MakeAccount("4100", "Loyers", kCatCharge, 0, "4")}) {
            int position = -1;
            ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0) << a.number;
        }
        Account("3000").SetGroupe("3");
        Account("4000").SetGroupe("4");
        vedrin_niveaux_calcule(core);
        AddCentre(kAdm, "ADM", CCentreCharge::kAnalyse);
        AddCentre(kAtelier, "ATELIER", CCentreCharge::kAnalyse);
        AddCentre(kVente, "VENTE", CCentreCharge::kAnalyse);
        CCentreCharge* code = AddCentre(kRepartition, "REP", CCentreCharge::kRepartition);
        for (std::uint16_t target : {kAdm, kAtelier, kVente}) code->AddRepartition(Line(target, 1.0f));
        // Periods 1 to 4 are the months January to April; the last record closes the year.
        const std::int32_t starts[] = {Day(2026, 1, 1), Day(2026, 2, 1), Day(2026, 3, 1), Day(2026, 4, 1),
                                       Day(2026, 5, 1), Day(2026, 12, 31)};
        for (std::size_t i = 0; i < std::size(starts); ++i) doc.PeriodesImputation()[i].start = starts[i];
        doc.Fichier().nbPeriodes = static_cast<std::int32_t>(std::size(starts));
    }

    static std::unique_ptr<CentreRepartition> Line(std::uint16_t target, float share)
    {
        auto line = std::make_unique<CentreRepartition>();
        line->target = target;
        line->share = share;
        return line;
    }

    CCentreCharge* AddCentre(std::uint16_t id, const char* code, std::uint16_t kind)
    {
        auto* centre = new CCentreCharge;
        centre->SetName(code);
        centre->kind = kind;
        EXPECT_EQ(centre->InsertInListWithId(id, doc.Listes().centres), CIDObject::kInserted) << code;
        return centre;
    }
    CCentreCharge& Centre(std::uint16_t id) { return *dynamic_cast<CCentreCharge*>(doc.Listes().centres.GetById(id)); }

    vizui::CBudget& Period(int period, const char* key, int map = 0)
    {
        return doc.ChartState().budgets.periodes[static_cast<std::size_t>(period)].comptes[static_cast<std::size_t>(map)][key];
    }

};

}  // namespace budgettest
