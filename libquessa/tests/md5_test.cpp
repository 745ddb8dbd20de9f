/*
 * Checks the MD5 routines against the reference test vectors. Each input is fed whole and in
 * chunks of several sizes, so the buffering inside MD5Update is exercised across the 64-byte block
 * edge. digestHex drives the Init, Update, Final sequence and renders the 16-byte digest as
 * lowercase hex. The tests compare that text with known digests or with each other. A last test
 * checks that MD5Final leaves every byte of the context at zero.
 */
#include "libquessa/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// One known-answer vector: a label printed on failure, the message, and its expected digest as 32
// lowercase hex digits.
struct Md5Case {
    const char* name;
    std::string input;
    const char* hex;
};

const Md5Case kRfcSuite[] = {
    {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message_digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"alphanumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"eighty_digits",
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Hashes input in consecutive chunks of at most piece bytes, with a shorter last chunk; 10 bytes
// in pieces of 3 go as 3, 3, 3, 1. An empty input makes no MD5Update call, so the empty vector
// tests Final on a fresh context. piece must not be zero or the loop never advances.
std::string digestHex(const std::string& input, std::size_t piece) {
    MD5_CTX ctx;
    MD5Init(&ctx);
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    for (std::size_t at = 0; at < input.size(); at += piece)
        MD5Update(&ctx, bytes + at, std::min(piece, input.size() - at));
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    std::string hex;
    char two[3];
    // Each byte becomes two hex digits; two holds them plus the terminating zero, so snprintf
    // never truncates.
    for (unsigned char b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

// Piece sizes 63, 64 and 65 straddle the 64-byte block, and 1000 exceeds every input, so it is the
// one-update case.
TEST(Md5, RfcSuiteWholeAndInPieces) {
    for (const auto& c : kRfcSuite)
        for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(55), std::size_t(63),
                                  std::size_t(64), std::size_t(65), std::size_t(1000)})
            EXPECT_EQ(digestHex(c.input, piece), c.hex) << c.name << " in pieces of " << piece;
}

TEST(Md5, BlockBoundaryLengthsAgreeAcrossPieceSizes) {
    // 55, 56 and 64 bytes are where the padding needs one or two extra blocks.
    for (std::size_t len : {55u, 56u, 63u, 64u, 119u, 120u, 128u}) {
        const std::string input(len, 'x');
        EXPECT_EQ(digestHex(input, 7), digestHex(input, len)) << len;
    }
    // A million bytes in 4096-byte pieces crosses many blocks, with each piece a whole number of
    // blocks.
    EXPECT_EQ(digestHex(std::string(1000000, 'a'), 4096), "7707d6ae4e027c70eea2a935c2296f21");
}

// Reads the context back as raw bytes, so this depends on MD5Final overwriting the whole MD5_CTX,
// not just the digest state.
TEST(Md5, FinalClearsTheContext) {
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, reinterpret_cast<const unsigned char*>("abc"), 3);
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    const auto* raw = reinterpret_cast<const unsigned char*>(&ctx);
    for (std::size_t i = 0; i < sizeof ctx; ++i)
        ASSERT_EQ(raw[i], 0) << "byte " << i;
}

}  // namespace
