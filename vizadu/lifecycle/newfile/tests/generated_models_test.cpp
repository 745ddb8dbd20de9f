// Every model the build wrote is read back by the program's reader with its whole content, and the
// tables behind them give the same books again.
#include <gtest/gtest.h>

#include <filesystem>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/lifecycle/models/model_maker.h"
#include "vizadu/lifecycle/newfile/books_io.h"

namespace {

// What the books hold, one line per account and per entry, for comparing two documents.
std::string Books(CVedrinDoc& doc)
{
    std::string out;
    PtrListWalk<Compte>(&doc.GetVizadu()->comptes, 0, [&](Compte* a, int) {
        out += std::string(a->number) + "|" + a->GetTitreLangue(0) + "|" + a->group + "|" + std::to_string(a->category) + "|" +
               std::to_string(a->flags & kCompteGroupeFlag) + "|" + std::to_string(a->vatCode) + "\n";
        return true;
    });
    PtrListWalk<Ecriture>(&doc.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
        out += std::to_string(e->date) + "|" + e->piece + "|" + e->debitAccount + "|" + e->creditAccount + "|" + e->text.c_str() + "|" +
               std::to_string(e->amount) + "|" + std::to_string(e->journal) + "|" + std::to_string(e->vatCode) + "|" +
               std::to_string(static_cast<int>(e->vatRate * 10.0f + 0.5f)) + "\n";
        return true;
    });
    return out;
}

// The models in bin/Models hold what their tables give: each is built again here and both are
// compared account by account and entry by entry.
TEST(GeneratedModels, EveryModelReadsBackWhole)
{
    const models::ModelTables tables = models::ReadTables(VEDRIN_MODEL_TABLES);
    int count = 0;
    for (const auto& item : std::filesystem::directory_iterator(std::filesystem::path(VEDRIN_MODEL_TABLES) / "models")) {
        const models::ModelSpec spec = models::ReadModelSpec(item.path().string());
        const std::string path = std::string(VEDRIN_MODELS_DIR) + "/" + spec.name + ".vdq";
        CVedrinDoc read;
        ASSERT_TRUE(newfile::ChargeModele(read, path)) << path;
        CVedrinDoc built;
        models::BuildModel(built, tables, spec);
        EXPECT_EQ(read.Lecture().comptesRefuses + read.Lecture().ecrituresRefusees, 0u) << path;
        EXPECT_EQ(vedrin_liste_nombre(&read.GetVizadu()->comptes), static_cast<int>(tables.chart.size())) << path;
        EXPECT_EQ(vedrin_ecritures_nombre(read.GetVizadu()), spec.examples ? static_cast<int>(tables.entries.size()) : 0) << path;
        EXPECT_EQ(read.Listes().codesTVA.GetCount(), spec.vat ? tables.vatCodes.size() : 0u) << path;
        EXPECT_EQ(read.Options().titre, spec.title);
        EXPECT_EQ(read.Blocs().fichier.definitions, spec.definitions);
        EXPECT_EQ(read.Journaux().GetJournalCount(), built.Journaux().GetJournalCount()) << path;
        EXPECT_EQ(Books(read), Books(built)) << path;
        ++count;
    }
    EXPECT_EQ(count, 6);
}

TEST(GeneratedModelTables, BadTableRowNamesItsLine)
{
    models::ModelTables tables = models::ReadTables(VEDRIN_MODEL_TABLES);
    tables.entries[0].cells[5] = "12,50";
    models::ModelSpec spec;
    spec.name = "FRA_Test_1";
    CVedrinDoc doc;
    try {
        models::BuildModel(doc, tables, spec);
        FAIL() << "an amount with a comma was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("entries.txt:"), std::string::npos) << e.what();
    }
}

}  // namespace
