// VAT codes and the rate slots of a file: the old and new rates of the normal and the net-tax-rate
// methods, the rate pair and slot of a code, the slot of a rate, and the reading of the VAT field of
// an import line ("code|rate|VAT amount|side").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/records/idobject.h"
#include "vizadu/engine/core/montant.h"

class CVedrinDoc;

// A VAT code as the rate operations use it; its name is the code text.
class CTVACode : public CIDObject {
public:
    static constexpr std::uint32_t kDesactive = 0x2;     // switched off
    static constexpr std::uint32_t kTauxLibre = 0x4;     // rate not checked against the slots
    float taux = 0.0f;            // own rate, per cent
    std::int16_t slot = 0;        // -1 no rate, 0 the own rate, k >= 1 slot k
    bool forfaitaire = false;     // the slot refers to the net-tax-rate sets
    std::uint32_t flags = 0;
    std::string compte;           // VAT account number, may be empty
    std::string compte2;          // closing account of the code, may be empty (the default one)
    std::array<std::string, 8> textes;  // line-text templates per VAT line kind, empty when not set
    float taux2 = 0.0f;           // second rate; 0 leaves the VAT line's amount out of its text
    std::uint16_t options = 0;    // 0x1 always show net turnover, 0x2 code for funds movements
    float pctDeductible = 100.0f; // deductible percentage
    std::string commentaire;      // free comment, may hold line breaks
    std::uint32_t chiffreFormulaire = 0;  // figure of the official VAT form the code feeds, 0 to 999
    float montantFictif = 0.0f;   // amount that checks the layout of the printed form, currency units
    bool acquisition = false;     // code for the acquisition of services
    std::uint32_t flags3 = 0;     // 0x2: no account-side check of entries for a non-acquisition code
    std::array<std::uint32_t, 3> reserves{};  // kept and stored as read
};

// Two rates are the same when they differ by less than a thousandth of a per cent.
bool TauxEgaux(float a, float b);

// The four rate sets of 25 slots. The normal method uses the first five slots.
struct TauxTVASlots {
    static constexpr int kSlots = 25;
    static constexpr int kSlotsNormaux = 5;
    static constexpr float kTauxMinimum = 0.01f;  // a net-tax rate below this is no rate
    std::array<float, kSlots> ancienNormal{};
    std::array<float, kSlots> nouveauNormal{};
    std::array<float, kSlots> ancienForfait{};
    std::array<float, kSlots> nouveauForfait{};
    bool forfaitaire = false;     // the file uses the net-tax-rate method

    // Set 0 the file's method, 2 the net-tax-rate sets, any other the normal sets; a negative slot
    // counts as 0.
    float GetTauxTVAAncien(int slot, int set) const;
    float GetTauxTVANouveau(int slot, int set) const;
    // Set 1 the normal sets, 2 the net-tax-rate sets, 0 those of the file's method; a slot outside
    // 0..24 changes nothing.
    void SetTauxTVAAncien(int slot, float rate, int set);
    void SetTauxTVANouveau(int slot, float rate, int set);
};

struct TauxPaire {
    float ancien = 0.0f;
    float nouveau = 0.0f;
};

// (old, new) of the slot the code points to; for a code with its own rate, of the first normal slot
// whose old rate is that rate; (0, 0) otherwise.
TauxPaire GetTVACodeTauxPair(const TauxTVASlots& rates, const CTVACode& code);
// The 1-based normal slot holding the code's own rate; -1 for a code without a rate or when an empty
// slot ends the search; -2 when no slot matches or the file uses the net-tax-rate method.
int FindTauxSlot(const TauxTVASlots& rates, const CTVACode& code);
// The 0-based slot of a rate in the sets of the file's method and whether it is the old rate; a rate
// of 0 gives slot -1. False when no slot holds the rate.
bool FindSlotOfTaux(const TauxTVASlots& rates, float rate, int& slot, bool& isOld);
// With amounts: of the code's new and old rates, the one whose VAT on amount (computed by vatOf, the
// code's deductible share included) is nearer to the typed VAT amount (the old one on a tie) is looked
// for; true only when it is found and that VAT is less than 20 cents off.
using TVADeMontant = std::function<Montant(Montant amount, float rate)>;
bool FindSlotOfTaux(const TauxTVASlots& rates, float rate, int& slot, bool& isOld, Montant amount, Montant typedVat,
                    const CTVACode& code, const TVADeMontant& vatOf);

// Where an entry is seen from the shown VAT statement, when its rate may be about to change.
struct EtatTVAVue {
    bool etatAffiche = false;        // the VAT statement presentation is shown
    bool anneeEnTransition = false;  // the year's first or last day is in the transition range
    std::int32_t finEtat = 0;        // the statement's end date
    bool periodePropre = false;      // the statement has its own period
    std::int32_t dateNouveaux = 0;   // first day of the new rates
};
// Last statement end date at which an unchanged rate still counts as changing (31.12.2017).
// Whether the rate of the entry (rate, day number) is one a legal change replaces; oldRate, when
// given, receives the slot's old rate.
bool IsTauxTVAChange(const TauxTVASlots& rates, const EtatTVAVue& vue, float rate, std::int32_t date,
                     float* oldRate = nullptr);

// The own rate of the other code whose own rate is nearest to this code's (the first in list order on
// a tie); 100 when no other code is nearer than 100. candidat, when given, limits the rates looked at.
float GetTauxCodeLePlusProche(CVedrinDoc& doc, const CTVACode& code,
                              const std::function<bool(float)>& candidat = {});

// The code of a text: exact name first, then the name without blanks at its ends and without case.
CTVACode* FindTVACode(CVedrinDoc& doc, const std::string& text);

// What the VAT field of an import line gives.
struct TexteTVA {
    std::uint16_t codeId = 0;
    float taux = 0.0f;
    Montant montantTVA = 0;
    bool tauxDonne = false;
    bool montantDonne = false;
    int cote = 0;                 // 1 debit, 2 credit, 0 not given
};

// Reads "code|rate|VAT amount|side": 0, or the message id that refuses the field. With the
// plausibility check on, a rate must be 0 or the rate of the code's slot. A code text or a rate longer
// than 255 characters is refused (as an unknown code or an unsuitable rate).
int ParseTexteTVA(CVedrinDoc& doc, const TauxTVASlots& rates, bool plausibilite, const std::string& text,
                  TexteTVA& out);
