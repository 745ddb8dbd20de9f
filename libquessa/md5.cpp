// MD5 block function and padding, as RFC 1321 defines them.
#include "libquessa/md5.h"

#include <cstring>

namespace {

// Additive constants, one per step, indexed by the step number 0..63 in round.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation amounts, one per step; each of the four rounds repeats its own four amounts four
// times.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n comes only from kShift, so it lies in 4..23 and neither shift reaches 32, which would be
// undefined.
std::uint32_t rotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// One round of 16 steps; F is the round's mixing function, index(i) the message word of step i.
template <typename Mix, typename Index>
inline void round(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, const std::uint32_t x[16],
                  int first, Mix mix, Index index) {
    // i counts steps across all four rounds (first is 0, 16, 32 or 48), so kSine and kShift are
    // indexed by it directly.
    for (int i = first; i < first + 16; ++i) {
        const std::uint32_t next = b + rotateLeft(a + mix(b, c, d) + kSine[i] + x[index(i)], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
}

void transform(std::uint32_t state[4], const unsigned char block[64]) {
    std::uint32_t x[16];
    // Words are read little-endian: the bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(block[4 * i]) | (std::uint32_t(block[4 * i + 1]) << 8) |
               (std::uint32_t(block[4 * i + 2]) << 16) | (std::uint32_t(block[4 * i + 3]) << 24);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    round(a, b, c, d, x, 0, [](auto b, auto c, auto d) { return (b & c) | (~b & d); }, [](int i) { return i; });
    // The index lambdas get the absolute step, and & 15 reduces it mod 16. In the second round,
    // step 16 reads word 81 & 15 = 1 and step 17 reads 86 & 15 = 6, because five times 16 vanishes
    // mod 16.
    round(a, b, c, d, x, 16, [](auto b, auto c, auto d) { return (b & d) | (c & ~d); },
          [](int i) { return (5 * i + 1) & 15; });
    round(a, b, c, d, x, 32, [](auto b, auto c, auto d) { return b ^ c ^ d; }, [](int i) { return (3 * i + 5) & 15; });
    round(a, b, c, d, x, 48, [](auto b, auto c, auto d) { return c ^ (b | ~d); }, [](int i) { return (7 * i) & 15; });
    // The block's result is added to the chaining state mod 2^32, not stored in its place.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void MD5Init(MD5_CTX* context) {
    // count holds the message length in bits, with the low 32 bits in count[0] and the high bits
    // in count[1].
    context->count[0] = context->count[1] = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void MD5Update(MD5_CTX* context, const unsigned char* input, std::size_t length) {
    // Bytes already waiting in the buffer, taken from the old count before it grows: a count of 80
    // bits means 10 bytes.
    std::size_t index = (context->count[0] >> 3) & 0x3F;
    // The bit count is added as one 64-bit value, so a carry out of count[0] reaches count[1].
    const std::uint64_t bits = (std::uint64_t(context->count[1]) << 32 | context->count[0]) +
                               (std::uint64_t(length) << 3);
    context->count[0] = std::uint32_t(bits);
    context->count[1] = std::uint32_t(bits >> 32);

    std::size_t i = 0;
    // Traced with 10 bytes buffered and 100 new ones: partLen is 54, and those 54 bytes fill the
    // buffer for one transform. The loop then finds no further whole block (54 + 63 is not below
    // 100), and the last 46 bytes are kept at offset 0.
    const std::size_t partLen = 64 - index;
    if (length >= partLen) {
        std::memcpy(context->buffer + index, input, partLen);
        transform(context->state, context->buffer);
        for (i = partLen; i + 63 < length; i += 64)
            transform(context->state, input + i);
        index = 0;
    }
    if (length > i)
        std::memcpy(context->buffer + index, input + i, length - i);
}

void MD5Final(unsigned char digest[16], MD5_CTX* context) {
    unsigned char bits[8];
    for (int i = 0; i < 8; ++i)
        bits[i] = static_cast<unsigned char>(context->count[i / 4] >> (8 * (i % 4)));

    static const unsigned char padding[64] = {0x80};
    const std::size_t index = (context->count[0] >> 3) & 0x3F;
    // Pads to 56 bytes mod 64, leaving 8 for the length. Index 10 takes 46 bytes, index 56 takes
    // 64 and index 60 takes 60, so the last block ends exactly at 64 and is transformed.
    const std::size_t padLen = index < 56 ? 56 - index : 120 - index;
    MD5Update(context, padding, padLen);
    MD5Update(context, bits, 8);

    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<unsigned char>(context->state[i / 4] >> (8 * (i % 4)));
    // Clears the whole context, so it must be set up again with MD5Init before another use.
    std::memset(context, 0, sizeof *context);
}
