// Account natures: identified records whose code (the record's name) is matched against the part of an
// account number after its first '.', with a title and a second text per plan language. The codes form
// a tree by prefix (3, 30, 301, 3010, 3010.01); the document keeps the nature groups' prefixes, which
// groups the checks cover and the depth at which natures stop being headings.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "vizadu/engine/records/idobject.h"

class CDualArchive;
class CVedrinDoc;

class CNatureCompte : public CIDObject {
public:
    static constexpr int kLangues = 5;
    const std::string& GetCode() const { return m_name; }
    const std::string& GetTitre(int slot) const { return m_titres[static_cast<std::size_t>(slot)]; }
    void SetTitre(const std::string& text, int slot) { m_titres[static_cast<std::size_t>(slot)] = text; }
    const std::string& GetTexte(int slot) const { return m_textes[static_cast<std::size_t>(slot)]; }
    void SetTexte(const std::string& text, int slot) { m_textes[static_cast<std::size_t>(slot)] = text; }
    void CopyTitres(const CNatureCompte& other) { m_titres = other.m_titres; }
    // Runtime only: the nature found above this one by the last check, and whether accounts may carry
    // it (0 for a heading).
    CNatureCompte* GetParent() const { return m_parent; }
    void SetParent(CNatureCompte* parent) { m_parent = parent; }
    bool IsUtilisable() const { return m_utilisable; }
    void SetUtilisable(bool on) { m_utilisable = on; }
    // Id, code, five titles, five texts.
    void Serialize(CDualArchive& ar);

private:
    std::array<std::string, kLangues> m_titres;
    std::array<std::string, kLangues> m_textes;
    CNatureCompte* m_parent = nullptr;
    bool m_utilisable = false;
};

// The nature groups: charges, revenues, expenditure, receipts, closing.
inline constexpr int kGroupesNatures = 5;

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

// The length of a code before its first point (the whole code without one).
std::size_t LongueurAvantPoint(const std::string& code);
// Keeps the depth when it is set; otherwise 4 when the natures with 4 or more characters before the
// point are at least as many as those with 3, else 3. Outside the municipal mode the depth is 0.
void ComputeNatureDepth(CVedrinDoc& doc);
// Every nature is usable but those that another nature lies under while their code is shorter than
// the depth.
void MarkNaturesUsage(CVedrinDoc& doc);
// The nature whose code is the longest proper prefix of the code cut before its first point.
CNatureCompte* FindParentNature(CVedrinDoc& doc, const CNatureCompte& nature);

// The checks of the natures, over the covered prefixes (the one-character texts a covered code starts
// with). Each appends codes to the list.
// A nature without a parent (the code cut at its last point, less one character); sets the parents.
void CheckNaturesSansParent(CVedrinDoc& doc, const std::vector<std::string>& prefixes, std::vector<std::string>& out);
// Only with long natures: more than one point, one point and a length other than 6 or 7, or no point
// and a length outside 1 to 4.
void CheckNaturesFormat(CVedrinDoc& doc, const std::vector<std::string>& prefixes, std::vector<std::string>& out);
// Only with long natures: a character other than a digit or a point.
void CheckNaturesCaracteres(CVedrinDoc& doc, const std::vector<std::string>& prefixes, std::vector<std::string>& out);

// The nature list as the file keeps it (count, then each nature); reading appends to the list.
void SerializeNatures(CDualArchive& ar, CVedrinDoc& doc);
// Each group's character follows its text; an empty text takes the character back.
void SyncPrefixesNMC(CVedrinDoc& doc);
