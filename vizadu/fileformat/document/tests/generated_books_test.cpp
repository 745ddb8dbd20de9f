// The generated books of the open benchmark survive a save and a reopen through the document: same
// entries, same trial balance, and once opened they save to the same bytes again and again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/fileformat/document/tests/generated_books.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

namespace {

std::vector<std::uint8_t> SaveDoc(CVedrinDoc& doc)
{
    return writertest::WriteToMemory([&](plat::Archive& ar) {
        fileformat::DocRoad road;
        fileformat::Serialize(doc, ar, road);
    });
}

void OpenDoc(CVedrinDoc& doc, const std::vector<std::uint8_t>& bytes)
{
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    fileformat::DocRoad road;
    road.warnErroneousEntries = nullptr;
    const fileformat::SerializeResult r = fileformat::Serialize(doc, ar, road);
    EXPECT_EQ(r.refusal, 0);
    EXPECT_TRUE(r.refusedReport.empty()) << r.refusedReport;
}

TEST(GeneratedBooks, SaveAndReopenKeepTheTrialBalance)
{
    constexpr int kEntries = 3000;
    CVedrinDoc original;
    ASSERT_TRUE(generatedbooks::FillBooks(original, kEntries));
    const auto before = generatedbooks::TrialBalance(original);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(generatedbooks::kAccounts));
    Montant debit = 0;
    Montant credit = 0;
    for (const auto& line : before) {
        debit += line.debit;
        credit += line.credit;
    }
    EXPECT_GT(debit, 0);
    EXPECT_EQ(debit, credit);

    const std::vector<std::uint8_t> saved = SaveDoc(original);
    CVedrinDoc reopened;
    OpenDoc(reopened, saved);
    ASSERT_NE(reopened.GetVizadu(), nullptr);
    EXPECT_EQ(PtrListGetCount(&reopened.GetVizadu()->ecritures), kEntries);
    EXPECT_EQ(generatedbooks::TrialBalance(reopened), before);
    // The after-load pass may add settings the generated document never had; from then on a save and
    // a reopen change nothing.
    const std::vector<std::uint8_t> resaved = SaveDoc(reopened);
    CVedrinDoc third;
    OpenDoc(third, resaved);
    EXPECT_EQ(generatedbooks::TrialBalance(third), before);
    EXPECT_EQ(SaveDoc(third), resaved);
}

}  // namespace
