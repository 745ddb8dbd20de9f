// Helpers of the writer tests: writing into memory and reading the little-endian forms back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"

namespace writertest {

inline std::vector<std::uint8_t> WriteToMemory(const std::function<void(plat::Archive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    write(ar);
    ar.Close();
    return file.Bytes();
}

// Reads the archive's forms from bytes; running past the end fails the test and reads zeros.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes, std::size_t at = 0) : b_(bytes), at_(at) {}
    std::uint64_t Take(int n)
    {
        std::uint64_t v = 0;
        EXPECT_LE(at_ + static_cast<std::size_t>(n), b_.size()) << "read past the end";
        for (int i = 0; i < n && at_ < b_.size(); ++i)
            v |= static_cast<std::uint64_t>(b_[at_++]) << (8 * i);
        return v;
    }
    std::uint8_t B() { return static_cast<std::uint8_t>(Take(1)); }
    std::uint16_t W() { return static_cast<std::uint16_t>(Take(2)); }
    std::uint32_t L() { return static_cast<std::uint32_t>(Take(4)); }
    std::int64_t Q() { return static_cast<std::int64_t>(Take(8)); }
    std::string S()
    {
        std::size_t n = B();
        if (n == 0xFF) {
            n = W();
            if (n == 0xFFFF) n = L();
        }
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(B()));
        return s;
    }
    void Skip(std::size_t n) { at_ += n; }
    std::size_t Position() const { return at_; }
    bool AtEnd() const { return at_ == b_.size(); }

private:
    const std::vector<std::uint8_t>& b_;
    std::size_t at_;
};

// Adds an account to the chart (inserted in number order); the account stored, or null when refused.
inline Compte* AddAccount(Vizadu* core, const char* number, const char* title = "Compte",
                          std::uint16_t category = kCatActif, std::uint32_t flags = 0)
{
    Compte a;
    a.Clear();
    a.SetNumero(number);
    a.SetTitreToutesLangues(title);
    a.category = category;
    a.flags = flags;
    a.order = 1;
    int position = -1;
    EXPECT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0) << number;
    return CompteMapGet(core, number);
}

// An entry from 1000 to 3000 in the default journal, without quantity.
inline Ecriture MakeEntry(std::int32_t date, const char* text, Montant amount, std::int32_t multiple = 0,
                          std::int16_t journal = kJournalDefaut)
{
    Ecriture e;
    e.Clear();
    e.date = date;
    e.SetCompteDebit("1000");
    e.SetCompteCredit("3000");
    e.amount = amount;
    e.SetLibelle(text);
    e.journal = journal;
    e.quantity = kQuantiteAucune;
    e.multiple = multiple;
    return e;
}

inline void Post(Vizadu* core, Ecriture e)
{
    int position = -1;
    ASSERT_EQ(vedrin_ecriture_ajoute(core, nullptr, &position, &e), 0) << e.text;
}

}  // namespace writertest
