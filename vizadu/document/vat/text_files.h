// Small text files, the edit distance of two texts, lists of (account, rate, kind) records and of
// distinct rates, and the rate that links a VAT amount to its base. Used by the VAT summary, the
// exchange of VAT definitions and the VAT repairs after a file is loaded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

struct Compte;
struct Vizadu;

// Reads a file as tab-separated lines: runs of blanks and tabs become one tab, tabs at both ends are
// trimmed, and lines left empty or without a tab are skipped; each kept line ends with a line feed.
// False when the file cannot be opened.
bool LitFichierTabule(const std::string& path, std::string& text);
// Every non-empty line of the file; false when it cannot be opened.
bool LitLignesFichier(const std::string& path, std::vector<std::string>& lines);
// Creates or truncates the file and writes the text as it stands; false when it cannot be written.
bool EcritFichierTexte(const std::string& path, const std::string& text);

// Levenshtein distance with unit costs.
unsigned DistanceEditionN(const char* a, std::size_t lengthA, const char* b, std::size_t lengthB);
unsigned DistanceEdition(const char* a, const char* b);

// The rate in per cent, truncated to two decimals, of a VAT amount over its base; 0 for a zero base.
// Amounts of opposite signs give a negative rate, which matches no VAT code.
float ComputeTauxFromMontants(Montant amount, Montant base);

// One VAT account with a rate and the caller's classification of the line.
struct TVACompteTaux {
    Compte* compte = nullptr;
    std::string numero;   // at most 27 characters
    float taux = 0.0f;    // per cent
    int kind = 0;
};

// Appends a record unless the number is empty, an equal record (number, exact rate, kind) is there,
// or the number is not in the chart of the core.
void AddTVACompteTaux(std::vector<TVACompteTaux>& list, const std::string& number, float rate, int kind,
                      const Vizadu* core);
// Appends each record's rate that the list does not hold yet, in record order.
void CollectDistinctTaux(const std::vector<TVACompteTaux>& records, std::vector<float>& rates);
// True when the rate of the list nearest to the value (the first of equally near ones; -1 for an
// empty list) is exactly the given rate.
bool IsNearestTaux(float value, float rate, const std::vector<float>& rates);
