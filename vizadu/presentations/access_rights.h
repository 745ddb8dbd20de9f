// The rights of the password that opened the file: the rights word and its tests, the password
// question that fixes them when a file is loaded, and the presentation kind a loaded file may show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CVedrinDoc;

namespace pres {

// Bits of the rights word.
inline constexpr std::uint32_t kDroitEcritures = 0x1;
inline constexpr std::uint32_t kDroitBloquer = 0x2;
inline constexpr std::uint32_t kDroitDebloquer = 0x4;
inline constexpr std::uint32_t kDroitBilan = 0x8;
inline constexpr std::uint32_t kDroitBoucler = 0x20;
inline constexpr std::uint32_t kDroitPlan = 0x40;
inline constexpr std::uint32_t kDroitMotsDePasse = 0x80;
inline constexpr std::uint32_t kDroitExtraits = 0x100;
inline constexpr std::uint32_t kDroitBalance = 0x200;
inline constexpr std::uint32_t kDroitLectureSeule = 0x400;  // set: the books may NOT be changed
inline constexpr std::uint32_t kDroitTousJournaux = 0x800;
// A file without passwords: every right but 0x10, read-only and all journals (the journal set grants
// every journal instead).
inline constexpr std::uint32_t kDroitsSansMotDePasse = 0x3EF;

std::uint32_t GetRights(const CVedrinDoc& doc);
int HaveRightEcritures(const CVedrinDoc& doc);
int HaveRightBloquer(const CVedrinDoc& doc);
int HaveRightDebloquer(const CVedrinDoc& doc);
int HaveRightBilan(const CVedrinDoc& doc);
int HaveRightBoucler(const CVedrinDoc& doc);
int HaveRightMotsDePasse(const CVedrinDoc& doc);
int HaveRightExtraits(const CVedrinDoc& doc);
int HaveRightBalance(const CVedrinDoc& doc);
int HaveRightTousJournaux(const CVedrinDoc& doc);

// The password question of a loaded file. retry is true after a wrong password (message 41247 is then
// shown before asking again); nothing when the user cancels.
using DemandeMotDePasse = std::function<std::optional<std::string>(bool retry)>;

// Fixes the rights of a loaded file: 0x3EF and every journal of the file first; a file without
// passwords keeps them. Otherwise the question runs until a password of the file matches (ignoring
// case; the typed text is wiped once compared) and its rights word, journals and number become the
// current ones; a word with 0x400 makes the document read-only. False when the user cancelled.
bool AskPassword(CVedrinDoc& doc, const DemandeMotDePasse& ask);

// After loading: a stored presentation kind the rights do not allow becomes the chart (1). In the
// journal the current journal stays when accessible, else the first accessible journal becomes
// current.
void CheckPresentationRights(CVedrinDoc& doc);

}  // namespace pres
