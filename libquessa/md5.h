// MD5 message digest (RFC 1321), used by the accounting file to seal its accounts and entries.
// The context keeps the classic layout so that code written against the reference interface ports
// unchanged: feed any number of pieces with MD5Update, then read the 16-byte digest with MD5Final.
#pragma once

#include <cstddef>
#include <cstdint>

struct MD5_CTX {
    std::uint32_t state[4];     // A, B, C, D chaining words
    std::uint32_t count[2];     // bits fed so far, low word first
    unsigned char buffer[64];   // incomplete input block
};

// Starts a new digest.
void MD5Init(MD5_CTX* context);
// Feeds `length` bytes; pieces of any size give the same digest as one call.
void MD5Update(MD5_CTX* context, const unsigned char* input, std::size_t length);
// Pads, writes the 16 digest bytes in the standard byte order and zero-fills the context.
void MD5Final(unsigned char digest[16], MD5_CTX* context);
