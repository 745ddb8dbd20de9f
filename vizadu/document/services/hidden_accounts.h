// Hidden accounts: a group, and a title, is hidden automatically when everything under it is hidden;
// an account that entries use, or that serves as closing account, cannot stay hidden.
#pragma once

#include <map>
#include <string>

class CVedrinDoc;
struct Compte;

// The accounts named by entries and the accounts named as closing account.
struct UsageComptes {
    std::map<std::string, Compte*> mouvementes;
    std::map<std::string, Compte*> boucles;
};

void FillCompteUsageMaps(CVedrinDoc& doc, UsageComptes& usage, bool skipMouvementes);
// 0, 43051 when entries use the account, 43052 when it is a closing account.
int CanHideCompte(const UsageComptes& usage, const Compte& account);
// Makes used and closing accounts visible, then recomputes the hidden flag of every group and title.
void UpdateGroupeFlags(CVedrinDoc& doc);
// The hidden flag of a group and of the groups above it.
void UpdateGroupeFlag(CVedrinDoc& doc, Compte* group);
// The hidden flag of the title above the account at index of the chart.
void UpdateTitreFlag(CVedrinDoc& doc, int index);
