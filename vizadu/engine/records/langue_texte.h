// Texts kept in the five plan-language slots, and the document's imputation periods whose names are
// such texts. The current slot is the document's current plan language.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CDualArchive;

class CLangueTexte {
public:
    static constexpr int kLangues = 5;

    // langueCourante points at the document's current plan-language slot (null: slot 0).
    explicit CLangueTexte(const int* langueCourante = nullptr) : m_langue(langueCourante) {}

    const std::string& GetText() const { return GetTextLangue(Current()); }
    void SetTextCurrent(const std::string& text) { SetTextLangue(text, Current()); }
    // Slots outside 0..4 read empty and are not written.
    const std::string& GetTextLangue(int slot) const;
    void SetTextLangue(const std::string& text, int slot);

private:
    int Current() const { return m_langue ? *m_langue : 0; }

    const int* m_langue;
    std::array<std::string, kLangues> m_texts;
};

// One imputation period of the document: its name and the day it starts. Its two budget maps follow
// it in the file, written by their own archive routine.
struct PeriodeImputation {
    static constexpr int kVersionNames = 95;  // names of slots 1 to 4

    CLangueTexte name;
    int32_t start = 0;  // day number

    // Copies the five names and the start day.
    void Assign(const PeriodeImputation& other);
    // Name of slot 0, DWORD start day, from version 95 the names of slots 1 to 4.
    void Serialize(CDualArchive& ar, int version);
};
