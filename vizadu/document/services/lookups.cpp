/*
 * Resolves keys into the document's records and counts. Account numbers go through the engine
 * core's account map. Cost-centre, currency and period names or identifiers go through the
 * document's identifier lists, using the shared helpers ParId and ParNom; the name getters are
 * built on the identifier getters. A missing core, list or record gives a neutral value (1, null,
 * kAucunId, 0 or an empty string) instead of an error. ExtraitPartiePointee only splits dotted
 * text and does not touch the document.
 */
#include "vizadu/document/services/lookups.h"

#include <algorithm>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// A part longer than this makes ExtraitPartiePointee return false rather than truncate it.
constexpr std::size_t kPartiePointeeMax = 255;

// The record of a 16-bit identifier; 0 and values of no record give null.
CIDObject* ParId(const CIDObList& list, std::uint32_t id)
{
    // Only the low 16 bits are used, so 0x00010005 looks up record 5.
    const auto id16 = static_cast<std::uint16_t>(id & 0xFFFF);
    // Zero, an id above the list's maximum or an empty list gives null without consulting the
    // list.
    if (id16 == 0 || id16 > CIDObject::kMaxId || list.GetCount() == 0)
        return nullptr;
    return list.GetById(id16);
}

std::uint16_t ParNom(const CIDObList& list, const std::string& name)
{
    if (list.GetCount() == 0)
        return kAucunId;
    // An empty list answers kAucunId directly; otherwise the list's answer is narrowed to 16 bits.
    return static_cast<std::uint16_t>(list.FindIdByName(name.c_str()));
}

}  // namespace

int FindCompte(CVedrinDoc& doc, const char* number, Compte** out, bool refuseHidden)
{
    Compte* c = LookupCompte(doc, number);
    // A missing account and, when refuseHidden is set, a hidden one both give 1; out is written
    // only on success.
    if (c == nullptr || (refuseHidden && c->IsCache()))
        return 1;
    *out = c;
    return 0;
}

Compte* LookupCompte(CVedrinDoc& doc, const char* number)
{
    const Vizadu* core = doc.GetVizadu();
    // Numbers that vedrin_compte_est_special flags are rejected before the map is consulted.
    if (core == nullptr || number == nullptr || vedrin_compte_est_special(number))
        return nullptr;
    return CompteMapGet(core, number);
}

int CopieCompte(CVedrinDoc& doc, const char* number, Compte& destination)
{
    const Compte* c = LookupCompte(doc, number);
    if (c == nullptr)
        return 1;
    destination = *c;
    return 0;
}

Compte* GetEcritureComptePrincipal(CVedrinDoc& doc, const Ecriture& entry)
{
    // A multiple-entry marker in the debit field's first byte means the credit field holds the
    // account to use.
    if (static_cast<unsigned char>(entry.debitAccount[0]) == kCompteMultiple)
        return LookupCompte(doc, entry.creditAccount);
    return LookupCompte(doc, entry.debitAccount);
}

std::uint16_t FindCentreId(CVedrinDoc& doc, const std::string& name, bool force)
{
    // With cost accounting off and no force, or with an empty name, the centre list is never
    // searched.
    if ((!force && doc.IsAnalytique() == 0) || name.empty())
        return kAucunId;
    return ParNom(doc.Listes().centres, name);
}

CCentreCharge* GetCentre(CVedrinDoc& doc, std::uint32_t id)
{
    // The dynamic_cast gives null when the record found is not a CCentreCharge.
    return dynamic_cast<CCentreCharge*>(ParId(doc.Listes().centres, id));
}

std::string GetCentreNom(CVedrinDoc& doc, std::uint32_t id)
{
    const CCentreCharge* c = GetCentre(doc, id);
    return c != nullptr ? c->GetName() : std::string();
}

std::uint16_t FindMonnaieId(CVedrinDoc& doc, const std::string& name)
{
    return ParNom(doc.Listes().monnaies, name);
}

CIDObject* GetMonnaie(CVedrinDoc& doc, std::uint32_t id)
{
    return ParId(doc.Listes().monnaies, id);
}

std::string GetMonnaieNom(CVedrinDoc& doc, std::uint32_t id)
{
    const CIDObject* m = GetMonnaie(doc, id);
    return m != nullptr ? m->GetName() : std::string();
}

CPeriode* GetPeriode(CVedrinDoc& doc, std::uint32_t id)
{
    return dynamic_cast<CPeriode*>(ParId(doc.Listes().periodes, id));
}

int GetNbComptes(CVedrinDoc& doc)
{
    const Vizadu* core = doc.GetVizadu();
    return core != nullptr ? vedrin_liste_nombre(&core->comptes) : 0;
}

int GetNbEcritures(CVedrinDoc& doc)
{
    const Vizadu* core = doc.GetVizadu();
    return core != nullptr ? vedrin_ecritures_nombre(core) : 0;
}

int GetNbEcrituresCompte(CVedrinDoc& doc)
{
    const PtrList* list = doc.Selection();
    return list != nullptr ? PtrListGetNbCompte(list) : 0;
}

int GetNbEcrituresJournal(CVedrinDoc& doc)
{
    const PtrList* list = doc.Selection();
    return list != nullptr ? PtrListGetNbJournal(list) : 0;
}

bool ExtraitPartiePointee(const std::string& text, std::string& part, int n, int& points)
{
    // points counts every '.' in the text, whatever n is; "a.b.c" gives 2.
    points = static_cast<int>(std::count(text.begin(), text.end(), '.'));
    part.clear();
    std::size_t debut = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t point = text.find('.', debut);
        // When there are fewer than n dots, the result is true with an empty part; for example n =
        // 3 on "a.b".
        if (point == std::string::npos)
            return true;
        debut = point + 1;
    }
    // For the last part find gives npos, which is clamped to the text size. Example "12.345.6", n
    // = 1: debut = 3, fin = 6, part "345".
    const std::size_t fin = std::min(text.find('.', debut), text.size());
    if (fin - debut > kPartiePointeeMax)
        return false;
    part = text.substr(debut, fin - debut);
    return true;
}
