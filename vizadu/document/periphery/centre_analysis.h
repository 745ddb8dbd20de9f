// What each cost centre received on each expense and revenue account, collected by the cost-centre
// analysis and the budgets by cost centre from the entries they walk. Nothing is posted: two tables
// owned by the builder collect the amounts, a distribution code passing each amount on to its
// target codes by their shares (each part truncated after the six-decimal print, no remainder
// correction; the account's own total keeps the whole amount).
//
// Invariant: the ordered views are built on the first indexed access and not rebuilt; indexed access
// is meant for after every entry is added.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"

class CCentreCharge;
class CVedrinDoc;

// The analysis options this collecting reads.
struct AnalyseCentresOptions {
    bool sansCode = false;          // entries without cost-centre code count (under no centre)
    bool repartition = false;       // distribution codes pass amounts on
    int modeRepartition = 1;        // 1 parts of codes in use, 2 parts of distribution codes in use
    bool restreintUtilises = false; // only codes in use are listed
    bool signesDabord = false;      // negative balances before positive ones
    int tri = 0;                    // 0 by code, 1 by title, 2 by balance
};

// True when a is listed before b.
bool CentrePrecede(const CCentreCharge& a, const CCentreCharge& b, const AnalyseCentresOptions& options);

// The account an entry is counted on: its debit account when that is an expense or revenue account
// (side 0), else its credit account when it is one (side 1); null otherwise.
Compte* CompteAnalyse(CVedrinDoc& doc, const Ecriture& entry, int* side);

struct CCelluleCentre {
    CCentreCharge* centre = nullptr;  // null for the entries without code
    Montant debit = 0;                // hundredths
    Montant credit = 0;
};

class CLigneCentresCompte {
public:
    CLigneCentresCompte(CVedrinDoc& doc, Compte* account, const AnalyseCentresOptions& options)
        : m_doc(doc), m_options(options), m_compte(account) {}
    // The cell of a centre id, made empty when missing.
    CCelluleCentre& GetCellule(std::uint16_t id);
    // The cell at index in centre order; null past the end.
    CCelluleCentre* GetCelluleAt(int index);
    int GetNbCellules() const { return static_cast<int>(m_cellules.size()); }
    Compte* GetCompte() const { return m_compte; }

    Montant debit = 0;                // whole amounts booked on the account, hundredths
    Montant credit = 0;

private:
    CVedrinDoc& m_doc;
    const AnalyseCentresOptions& m_options;
    Compte* m_compte;
    std::unordered_map<std::uint16_t, std::unique_ptr<CCelluleCentre>> m_cellules;
    std::vector<CCelluleCentre*> m_ordre;
};

// Account lines of the budgets by cost centre.
class CTableCentresComptes {
public:
    CTableCentresComptes(CVedrinDoc& doc, AnalyseCentresOptions options) : m_doc(doc), m_options(options) {}
    // Adds an entry that has a code (or any entry when entries without code count) to its account.
    void AjouteEcriture(const Ecriture& entry);
    // Makes the line and cell of every account and centre with a non-zero amount in the manual
    // distribution table (account number -> centre id -> amount); amounts stay as they are.
    void AjouteRepartitionsManuelles(const std::map<std::string, std::map<std::uint16_t, Montant>>& table);
    CLigneCentresCompte* GetLigneAt(int index);
    int GetNbLignes() const { return static_cast<int>(m_lignes.size()); }
    int GetNbCentres(const Compte* account) const;
    // The cell at index of the account's line; index -1 gives zero amounts; nothing is written when
    // the account has no line or the index is past the end.
    void GetMontants(int index, const Compte* account, CCentreCharge** centre, Montant* debit, Montant* credit);

private:
    CLigneCentresCompte& Ligne(Compte* account);

    CVedrinDoc& m_doc;
    AnalyseCentresOptions m_options;
    std::map<std::string, std::unique_ptr<CLigneCentresCompte>> m_lignes;  // by number, byte order
    std::vector<CLigneCentresCompte*> m_ordre;
};

// One centre's share of one account in the cost-centre analysis.
struct CCumulCentre {
    CCentreCharge* centre = nullptr;
    std::vector<const Ecriture*> ecritures;  // booked entries (generated parts included)
    Montant debit = 0;
    Montant credit = 0;
};

// Accounts and their centres of the cost-centre analysis.
class CMapComptesCentres {
public:
    // Made for every listed account that is an expense or revenue account and not a group.
    CMapComptesCentres(CVedrinDoc& doc, const std::vector<Compte*>& listed, AnalyseCentresOptions options);
    CMapComptesCentres(const CMapComptesCentres&) = delete;
    CMapComptesCentres& operator=(const CMapComptesCentres&) = delete;

    // Books the entry on its debit account, then on its credit account, where those are listed.
    void AjouteEcriture(const Ecriture& entry);
    // The account's record of a centre (null: no code), made when missing.
    CCumulCentre& GetCumul(Compte* account, CCentreCharge* centre);
    // The index-th record of the account in centre order: false past the end.
    bool GetCumulAt(Compte* account, int index, CCentreCharge** centre, CCumulCentre** record);
    Compte* GetCompteAt(int index);
    int GetNbComptes() const { return static_cast<int>(m_comptes.size()); }
    int GetNbCentres(const Compte* account) const;
    bool HasCentre(const CCentreCharge* centre) const { return m_utilises.count(centre) != 0; }
    // The entry a generated part was made from, or the entry itself.
    const Ecriture* GetSource(const Ecriture* entry) const;
    // The whole amounts booked on an account's debit and credit sides over every centre.
    Montant GetTotalDebit(const Compte* account) const;
    Montant GetTotalCredit(const Compte* account) const;

private:
    struct CompteCentres {
        std::map<std::uint16_t, std::unique_ptr<CCumulCentre>> cumuls;
        std::vector<CCumulCentre*> ordre;
        Montant debit = 0, credit = 0;
    };
    void Impute(const Ecriture& entry, Compte* account, int side);
    void Comptabilise(const Ecriture& entry, Compte* account, int side, CCentreCharge* centre);
    void Repartit(const Ecriture& entry, Compte* account, int side, const CCentreCharge& code, bool onlyInUse);

    CVedrinDoc& m_doc;
    AnalyseCentresOptions m_options;
    std::map<const Compte*, CompteCentres> m_comptes;
    std::vector<Compte*> m_ordre;
    std::set<const CCentreCharge*> m_utilises;
    std::vector<std::unique_ptr<Ecriture>> m_generees;
    std::map<const Ecriture*, const Ecriture*> m_sources;
};
