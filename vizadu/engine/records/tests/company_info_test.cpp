/*
 * Tests for writing and reading a company's address and identity: an anonymized write replaces
 * filled texts, a plain write keeps them, and a second write after reading back must give the same
 * bytes. The UID helpers and the completeness check are also covered.
 */
#include "vizadu/engine/records/company_info.h"

#include "platform/base/archive.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Store(CompanyInfo& info, bool anonymize)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    // Both serializers are expected to return 0 on success.
    EXPECT_EQ(info.SerializeAddress(ar, anonymize), 0);
    EXPECT_EQ(info.SerializeIdentity(ar, anonymize), 0);
    ar.Close();
    return file.Bytes();
}

// Written, read back, and written again byte for byte.
CompanyInfo RoundTrip(CompanyInfo info, bool anonymize)
{
    const std::vector<uint8_t> bytes = Store(info, anonymize);
    plat::MemFile file(bytes);
    plat::Archive in(file, plat::Archive::Mode::kLoad);
    CompanyInfo back;
    back.SerializeAddress(in, false);
    back.SerializeIdentity(in, false);
    EXPECT_EQ(Store(back, false), bytes);
    return back;
}

TEST(CompanyInfo, AnonymisedCopyHidesFilledTextsOnly)
{
    CompanyInfo info;
    info.name = "Muster AG";
    info.postcode = "   ";
    info.town = "Bern";
    info.vatContactPhone = "031";
    const CompanyInfo copy = RoundTrip(info, true);
    // Filled texts become "Anonymized". Empty texts stay empty, and so does the blank-only
    // postcode, which counts as not filled. The UID is replaced by the anonymized constant even
    // though it was empty.
    EXPECT_EQ(copy.name, "Anonymized");
    EXPECT_EQ(copy.street, "");
    EXPECT_EQ(copy.postcode, "   ");
    EXPECT_EQ(copy.town, "Anonymized");
    EXPECT_EQ(copy.uid, CompanyInfo::kAnonymizedUID);
    EXPECT_EQ(copy.vatContactName, "");
    EXPECT_EQ(copy.vatContactPhone, "Anonymized");
    info.uid = "ADM-123.456.789";
    const CompanyInfo plain = RoundTrip(info, false);
    EXPECT_EQ(plain.name, "Muster AG");
    EXPECT_EQ(plain.uid, "ADM-123.456.789");
    CompanyInfo small;
    small.name = "AB";
    // The 2-byte name comes first, behind its length byte, followed by eight zero bytes for the
    // empty remainder.
    EXPECT_EQ(Store(small, false), (std::vector<uint8_t>{2, 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CompanyInfo, UidPartsAndCompleteness)
{
    CompanyInfo info;
    EXPECT_EQ(info.GetUIDDigits(), "");
    info.uid = "ADM-123.456.789";
    EXPECT_EQ(info.GetUIDPrefix(), "ADM");
    // The prefix is the part before the dash, and the digits are what follows it with the dots
    // removed.
    EXPECT_EQ(info.GetUIDDigits(), "123456789");
    EXPECT_FALSE(info.IsComplete());
    info.name = "n";
    info.street = "s";
    info.town = "t";
    EXPECT_FALSE(info.IsComplete());
    info.legalForm = "SA";
    // Completeness needs name, street, town and legal form; without legal form, the record is
    // still incomplete.
    EXPECT_TRUE(info.IsComplete());
}

}  // namespace
