// The merge record every accounting file carries: the file's own place in a merge of accountings.
#pragma once

#include <array>
#include <cstdint>

struct FusionFileRecord {
    static constexpr std::size_t kPathSize = 260;
    static constexpr std::size_t kDataSize = 756;

    uint8_t number = 0;                       // the merge number
    uint8_t secondByte = 0;
    std::array<char, kPathSize> parentPath{};  // accounting this one is merged into, zero-padded
    uint8_t merged = 0;                        // merged as a member
    std::array<uint8_t, kDataSize> data{};     // data of the merge commands

    // Number 0, path and data all zero, flag 0.
    void Clear() { *this = FusionFileRecord{}; }
};
