// The kind of an account as the words of the chart's type column ("Bloqué", "Titre", "Groupe",
// "Fixe", "Résultat", "Mir:" with the mirror's number, "(B)"), read back by the text import, and the
// letters of the analytic and quantity modes. The words come from the file's own texts.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/document/services/texts.h"

class CVedrinDoc;
struct Compte;

// The type word of an account: the last applicable of blocked, title, group, fixed and result, or
// "Mir:" and the mirror's number for a mirror account; "(B)" appended for flag 0x100.
std::string FormatCompteType(const CVedrinDoc& doc, const TextesListe& textes, const Compte& account);
// The same for a bare flags word: blocked, title, group and fixed only.
std::string FormatTypeFlags(const CVedrinDoc& doc, const TextesListe& textes, std::uint32_t flags);
// Sets the kind flags of the account from the words of the text (prefixes of the type words, case
// ignored); 0, or 41104 for a word that means nothing.
int ParseCompteTypeText(CVedrinDoc& doc, const TextesListe& textes, const std::string& text, Compte& account);

// 'O' mandatory or 'F' fixed cost centre, then 'Q' required or 'N' refused quantity.
std::string FormatCompteModeLetters(std::uint16_t analytique, std::uint16_t quantite);
void ParseCompteModeLetters(const std::string& text, std::uint16_t& analytique, std::uint16_t& quantite);
// An account that may carry a VAT code: no title, group, mirror or result account.
bool CompteAccepteCodeTVA(const Compte& account);
