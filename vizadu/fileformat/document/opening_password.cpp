// The password question of the file reader.
#include "vizadu/fileformat/document/opening_password.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"

namespace fileformat {

namespace {

// The text typed leaves memory as soon as it has been compared.
void Wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

}  // namespace

PasswordVerdict AskOpeningPassword(CVedrinDoc& doc, const PasswordRoad& road)
{
    const MotsDePasseFichier& mots = doc.MotsDePasse();
    if (road.noQuestion || mots.Aucun()) {
        // A file without passwords opens with every right but read-only, in every journal.
        if (mots.Aucun()) AppliqueDroitsOuverture(doc, -1);
        return PasswordVerdict::kNotAsked;
    }

    // Only the password that actually opened the other document may open this one unasked, with
    // the rights this file gives that password.
    if (road.sharedPasswordTest && road.comparison != nullptr) {
        const CVedrinDoc& other = *road.comparison;
        const int used = other.Etat().motDePasse;
        if (used >= 0 && used < MotsDePasseFichier::kCount) {
            const int match = FindSharedPassword(mots, other.MotsDePasse().textes[static_cast<std::size_t>(used)]);
            if (match >= 0) {
                AppliqueDroitsOuverture(doc, match);
                return PasswordVerdict::kShared;
            }
        }
    }

    std::optional<std::string> typed = road.ask ? road.ask() : std::nullopt;
    if (!typed) return PasswordVerdict::kRefused;
    const int match = FindSharedPassword(mots, *typed);
    Wipe(*typed);
    if (match < 0) return PasswordVerdict::kRefused;
    AppliqueDroitsOuverture(doc, match);
    return PasswordVerdict::kAccepted;
}

}  // namespace fileformat
