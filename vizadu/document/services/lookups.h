// Keys into records: an account number into the engine's account, a cost-centre or currency name
// into its identifier, an identifier into its record or name, and the counts of the status bar.
// Nothing is reported as an error: not found is 1, a null pointer, 0xFFFF or an empty name.
// The two placeholder bytes of an entry's account field (0xFF "...", 0xFE "(aucun)") never find an
// account; numbers are matched exactly through the core's hashed index.
#pragma once

#include <cstdint>
#include <string>

class CIDObject;
class CCentreCharge;
class CPeriode;
class CVedrinDoc;
struct Compte;
struct Ecriture;

inline constexpr std::uint16_t kAucunId = 0xFFFF;

// 0 and the account in out when found; 1 for a placeholder, an unknown number or, with refuseHidden,
// a hidden account (out then unchanged).
int FindCompte(CVedrinDoc& doc, const char* number, Compte** out, bool refuseHidden);
Compte* LookupCompte(CVedrinDoc& doc, const char* number);
// 0 and a copy of the whole record; 1 when not found (destination untouched).
int CopieCompte(CVedrinDoc& doc, const char* number, Compte& destination);
// The debit account; the credit account when the debit is the "..." placeholder; null otherwise.
Compte* GetEcritureComptePrincipal(CVedrinDoc& doc, const Ecriture& entry);

// Looked up only while the document's cost accounting is switched on, or always with force.
std::uint16_t FindCentreId(CVedrinDoc& doc, const std::string& name, bool force);
CCentreCharge* GetCentre(CVedrinDoc& doc, std::uint32_t id);
std::string GetCentreNom(CVedrinDoc& doc, std::uint32_t id);
std::uint16_t FindMonnaieId(CVedrinDoc& doc, const std::string& name);
CIDObject* GetMonnaie(CVedrinDoc& doc, std::uint32_t id);
std::string GetMonnaieNom(CVedrinDoc& doc, std::uint32_t id);
CPeriode* GetPeriode(CVedrinDoc& doc, std::uint32_t id);

int GetNbComptes(CVedrinDoc& doc);
int GetNbEcritures(CVedrinDoc& doc);
// Of the current entry list: entries that passed its account filter, and those of its journal.
int GetNbEcrituresCompte(CVedrinDoc& doc);
int GetNbEcrituresJournal(CVedrinDoc& doc);

// Part n (from 0) of a text whose parts are separated by '.', and the number of '.' in the text.
// At most 255 characters of the part are kept; a longer part gives false.
bool ExtraitPartiePointee(const std::string& text, std::string& part, int n, int& points);
