// What the password that opened the file lets the user see and change. A file carries up to four
// passwords, each with a rights word and a set of accessible journals; the texts stay as the file
// stores them and are never traced, logged or shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CVedrinDoc;

namespace droits {
inline constexpr std::uint32_t kEcritures = 0x1;        // post entries
inline constexpr std::uint32_t kBilan = 0x8;            // balance sheet, profit and loss, income statement
inline constexpr std::uint32_t kPlan = 0x40;            // modify the chart of accounts
inline constexpr std::uint32_t kExtraits = 0x100;       // account extracts
inline constexpr std::uint32_t kBalance = 0x200;        // trial balance
inline constexpr std::uint32_t kLectureSeule = 0x400;   // set: the books may not be changed
inline constexpr std::uint32_t kTousJournaux = 0x800;   // every journal
inline constexpr std::uint32_t kVues = kBilan | kExtraits | kBalance;
// The rights of an empty password, and of a file without passwords: all but 0x400.
inline constexpr std::uint32_t kComplets = 0xFFFFFBFF;
}  // namespace droits

// The four passwords of the file with their rights words.
struct MotsDePasseFichier {
    static constexpr int kCount = 4;
    std::array<std::string, kCount> textes;
    std::array<std::uint32_t, kCount> droits{};
    bool Aucun() const;   // every password is empty
};

// The rights word a password gives: an empty password gives every right but 0x400.
std::uint32_t GetDroitsMotDePasse(const MotsDePasseFichier& mots, int index);
// The file was opened with password `index` of the document's passwords (-1 when nothing was asked
// because the file has no password): its rights word and journal set become the current rights, and
// a word with 0x400 makes the document read-only.
void AppliqueDroitsOuverture(CVedrinDoc& doc, int index);

bool CanModifyPlan(CVedrinDoc& doc);
// The cost-centre presentation also needs the document's cost accounting switched on.
bool CanSeePresentation(CVedrinDoc& doc, int kind);
// modeModification: the chart's modification mode was switched on by the "Modifier" command.
bool CanEditPresentation(CVedrinDoc& doc, bool modeModification);
bool CanSeeSoldes(CVedrinDoc& doc);
bool AllPasswordsSeeSoldes(const MotsDePasseFichier& mots);
// The password of this file (ignoring case) that equals the password used to open another document,
// -1 when none does; an empty password never matches. The question may be skipped only for it, and
// the file then opens with that password's rights.
int FindSharedPassword(const MotsDePasseFichier& mots, const std::string& autreUtilise);
