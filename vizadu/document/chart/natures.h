// Account natures: identified records whose code (the record's name) is matched against the part of an
// account number after its first '.', with a title and a second text per plan language. Only what the
// chart queries need is kept here; the natures dialog and its file formats build on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "vizadu/engine/records/idobject.h"

class CVedrinDoc;

class CNatureCompte : public CIDObject {
public:
    static constexpr int kLangues = 5;
    const std::string& GetCode() const { return m_name; }
    const std::string& GetTitre(int slot) const { return m_titres[static_cast<std::size_t>(slot)]; }
    void SetTitre(const std::string& text, int slot) { m_titres[static_cast<std::size_t>(slot)] = text; }
    const std::string& GetTexte(int slot) const { return m_textes[static_cast<std::size_t>(slot)]; }
    void SetTexte(const std::string& text, int slot) { m_textes[static_cast<std::size_t>(slot)] = text; }

private:
    std::array<std::string, kLangues> m_titres;
    std::array<std::string, kLangues> m_textes;
};

// The nature with that code in the document's nature list, or null.
CNatureCompte* FindNature(CVedrinDoc& doc, const std::string& code);
// 4 when the file's nature codes are long, else 3.
int GetNatureLength(CVedrinDoc& doc);
// The text after the first '.' of the account number starts with the nature code.
bool NatureMatch(const std::string& number, const std::string& code);
// Unless keepLength, the code is cut to the file's nature length first; true when such a nature exists.
bool IsNatureExistante(CVedrinDoc& doc, const std::string& code, bool keepLength);
// The natures in list order, or sorted by code.
std::vector<CNatureCompte*> GetNaturesCompte(CVedrinDoc& doc, bool sorted);
// Some entry has a debit or credit account that matches the nature code.
bool NatureUtilisee(CVedrinDoc& doc, const std::string& code);
