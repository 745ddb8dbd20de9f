/*
 * Tests the VAT code equivalence map and the standard file reader. The map parses tab-separated
 * code pairs, finds an equivalent in either direction and writes its pairs back as text that
 * parses to the same pairs. The reader turns each two-token line of a standard file into a
 * tab-separated line and skips the others.
 */
#include "vizadu/document/core/vat_equivalences.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/paths.h"

namespace {

TEST(VatEquivalences, TextRoundTripsEveryPairAndDropsMalformedLines)
{
    CEquivalencesTVA map;
    EXPECT_EQ(map.GetEquivalentsTVATexte(), "");
    // Of six lines, "notab", "\tX" and "Y\t" are dropped, so three pairs remain.
    map.ParseEquivalentsTVA("V81\tV77\nI81\tI77\nnotab\n\tX\nY\t\nM81\tM77");
    EXPECT_EQ(map.Paires().size(), 3u);
    EXPECT_EQ(map.GetEquivalentTVA("M81"), "M77");
    EXPECT_EQ(map.GetCodeOfEquivalent("I77"), "I81");

    CEquivalencesTVA back;
    back.ParseEquivalentsTVA(map.GetEquivalentsTVATexte());
    EXPECT_EQ(back.Paires(), map.Paires());

    // An empty equivalent clears the pair, so neither lookup finds it any more.
    back.SetEquivalentTVA("V81", "");
    EXPECT_EQ(back.GetEquivalentTVA("V81"), "");
    EXPECT_EQ(back.GetCodeOfEquivalent("V77"), "");
}

TEST(VatEquivalences, StandardFileLinesBecomeTabSeparatedPairs)
{
    const std::filesystem::path file =
        plat::TempFolder() / ("vedrin-stdtvaequiv-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        // A CRLF ending, an empty line, a single token and blanks or tabs around the codes are all
        // tolerated.
        out << "N77   N81\r\n\none\n \tR25 \t R26  \n";
    }
    EXPECT_EQ(LitEquivalentsTVAStandard(file), "N77\tN81\nR25\tR26\n");
    std::filesystem::remove(file);
    // A missing file reads as empty text.
    EXPECT_EQ(LitEquivalentsTVAStandard(file), "");
}

}  // namespace
