/*
 * Checks three helpers for attachments against tables of cases: undoing backslash escapes in a
 * text, writing a byte count in French units, and the question asked before a save-as carries many
 * attachment bytes along.
 */
#include "vizadu/fileformat/document/attachment_helpers.h"

#include <gtest/gtest.h>

#include "vizadu/res/res.h"

namespace {

TEST(AttachmentHelpers, UnescapeText)
{
    const struct {
        const char* name;
        const char* escaped;
        const char* plain;
    } cases[] = {
        {"line_break", "a\\nb", "a\nb"},
        {"tab", "a\\tb", "a\tb"},
        {"backslash", "a\\\\b", "a\\b"},
        {"other_letter_alone", "\\x", "x"},
        {"escaped_backslash_before_n", "\\\\n", "\\n"},
        {"final_backslash_kept", "a\\", "a\\"},
        {"plain", "Facture 12", "Facture 12"},
    };
    // A backslash turns n and t into line break and tab, a doubled backslash into one, and any
    // other letter into itself; a backslash at the very end has nothing to escape and stays.
    for (const auto& c : cases) EXPECT_EQ(fileformat::UnescapeText(c.escaped), c.plain) << c.name;
}

TEST(AttachmentHelpers, ByteSizes)
{
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 octets"},       {1023, "1023 octets"},   {1024, "1,00 Ko"},      {1536, "1,50 Ko"},
        {10239, "9,99 Ko"},    {10240, "10,0 Ko"},      {1000001, "976 Ko"},    {1048575, "1023 Ko"},
        {1048576, "1,00 Mo"},  {1500000, "1,43 Mo"},    {5368709120LL, "5,00 Go"},
    };
    // Below 1024 the count is in octets; above, three digits are kept and cut rather than rounded:
    // 10239 / 1024 = 9.999 gives "9,99 Ko", and 1000001 / 1024 = 976.56 gives "976 Ko".
    for (const auto& c : cases) EXPECT_EQ(fileformat::FormatByteSize(c.bytes), c.text) << c.bytes;
}

TEST(AttachmentHelpers, SaveAsAsksAboveOneMillionBytes)
{
    vizadu::res::InstallProgramResources();
    std::string asked;
    bool answer = false;
    auto ask = [&](const std::string& text) {
        asked = text;
        return answer;
    };
    // Exactly 1,000,000 bytes passes with 1 and no question; one byte more asks, and the answer
    // alone decides between 0 and 1.
    EXPECT_EQ(fileformat::ConfirmSaveAsAttachments(3, 1000000, ask), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(fileformat::ConfirmSaveAsAttachments(3, 1000001, ask), 0);
    EXPECT_EQ(asked.rfind("Cette comptabilit\xE9 a 3 pi\xE8" "ces jointes\ndont la taille totale est de 976 Ko.", 0), 0u) << asked;
    answer = true;
    EXPECT_EQ(fileformat::ConfirmSaveAsAttachments(3, 1000001, ask), 1);
}

}  // namespace
