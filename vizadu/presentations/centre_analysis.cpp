/*
 * Builds one cost-centre analysis over the document's entries and keeps its state until
 * destruction. The constructor gathers the centres (plus the "(pas de code)" pseudo-centre when
 * entries without code take part) and clears their totals. After construction,
 * CreeEcrituresCumulees has to run before SelectEcritures, because SelectEcritures puts the
 * virtual entries at the front of the selection. CalculeTotauxCentres then posts the selected
 * entries to the centres, sorts the centres and sums the grand totals. The destructor clears the
 * per-account totals on the document's centres, frees the entry lists and removes the special
 * accumulated-balance accounts it added to the chart.
 */
#include "vizadu/presentations/centre_analysis.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/presentations/centre_totals.h"
#include "vizadu/presentations/statement_filters.h"
#include "vizadu/res/resource.h"

namespace centres {
namespace {


bool IsPlaceholder(const char* field)
{
    // The first byte is read as unsigned so that it can be compared with the marker bytes of a
    // multiple or empty account side.
    const auto first = static_cast<unsigned char>(field[0]);
    return first == kCompteMultiple || first == kCompteVide;
}

// Net result of a centre, products minus charges: a negative value means a net charge.
Montant Resultat(const CCentreCharge& c) { return c.totals[kCentreProduits] - c.totals[kCentreCharges]; }

}  // namespace

std::string GetCompteCumulCharges() { return "\x03" "9XXXXCHAR7"; }
std::string GetCompteCumulProduits() { return "\x03" "9XXXXPROD7"; }
bool IsCompteCumul(const std::string& number) { return number == GetCompteCumulCharges() || number == GetCompteCumulProduits(); }

bool IsCompteResultatAnalytique(CVedrinDoc& doc, const char* number)
{
    // An empty number or a placeholder side is never looked up in the chart.
    if (number[0] == 0 || IsPlaceholder(number)) return false;
    const Compte* account = CompteMapGet(doc.GetVizadu(), number);
    return account != nullptr && (account->category & kCatMaskResultat) != 0;
}

bool CompareCentres(const CParamAnalyt::Options& options, const CCentreCharge& a, const CCentreCharge& b)
{
    // With separated results, sorting by the sign of the result comes first. For example, a centre
    // with result -50 (net charge) sorts before one with +10 whatever the chosen mode.
    if (options.m_bSepares != 0) {
        const bool aCharge = Resultat(a) < 0, bCharge = Resultat(b) < 0;
        if (aCharge != bCharge) return aCharge;
    }
    switch (options.m_nTri) {
    case 0: return a.GetCode() < b.GetCode();
    case 1: return a.GetLibelle() < b.GetLibelle();
    case 2: return Resultat(a) < Resultat(b);
    default: return false;
    }
}

// m_options refers to the document's parameters rather than a copy of them, so the document must
// outlive the analysis.
AnalyseCentres::AnalyseCentres(CVedrinDoc& doc) : m_doc(doc), m_options(doc.Params().analyt.o)
{
    const auto& chosen = doc.Params().analyt.m_Choix;
    if (SansCode()) {
        m_pasDeCode = std::make_unique<CCentreCharge>();
        m_pasDeCode->SetName(LoadStringLangue(doc, doc.TextesCourants(), IDS_CENTRE_NO_CODE));
        m_pasDeCode->SetLibelle(LoadStringLangue(doc, doc.TextesCourants(), IDS_CENTRE_NO_CODE_TITLE));
        // The pseudo-centre's selection mark is always set from the chosen codes, even when the
        // code filter is off.
        m_pasDeCode->inUse = chosen.Contains(m_pasDeCode->GetCode()) ? 1 : 0;
    }
    for (CIDObject* record : doc.Listes().centres) {
        auto* centre = dynamic_cast<CCentreCharge*>(record);
        if (centre == nullptr) continue;
        // Without the code filter, the centres' existing marks are left unchanged.
        if (m_options.m_bSeulement != 0) centre->inUse = chosen.Contains(centre->GetCode()) ? 1 : 0;
        m_ordonnes.push_back(centre);
    }
    // The pseudo-centre goes last, so the stable sort leaves it after centres that compare equal
    // to it.
    if (m_pasDeCode) m_ordonnes.push_back(m_pasDeCode.get());
    // The centres belong to the document and keep totals from earlier builds, so each one is reset
    // here.
    for (CCentreCharge* centre : m_ordonnes) {
        centre->totals = {};
        centre->ClearAccountTotals();
    }
}

AnalyseCentres::~AnalyseCentres()
{
    // The centres outlive the analysis, so their per-account amounts are cleared before the lists
    // holding the entries are freed.
    for (CCentreCharge* centre : m_ordonnes) centre->ClearAccountTotals();
    for (PtrList*& list : m_listes) FreeEcritureList(&list);
    if (!m_comptesCumul) return;
    Vizadu* core = m_doc.GetVizadu();
    for (const std::string& number : {GetCompteCumulCharges(), GetCompteCumulProduits()}) {
        Compte* account = nullptr;
        int index = 0;
        // The special accounts are removed only when the lookup returns 0, and they are removed by
        // the index the lookup found.
        if (vedrin_compte_cherche(number.c_str(), &account, core, &index) == 0) vedrin_compte_supprime(core, nullptr, index);
    }
}

void AnalyseCentres::CreeEcrituresCumulees()
{
    if (m_options.m_bCumul == 0) return;
    Vizadu* core = m_doc.GetVizadu();
    if (core == nullptr) return;
    for (const CCentreCharge* centre : m_ordonnes) {
        // Manual distributions and the pseudo-centre get no accumulated entry.
        if (centre->manuel != 0 || centre == m_pasDeCode.get()) continue;
        const Montant charges = centre->accumulated[kCumulCharges], produits = centre->accumulated[kCumulProduits];
        if (charges == 0 && produits == 0) continue;
        // Both special accounts are added to the chart once, on the first centre that has a
        // non-zero accumulated amount. If no centre has one, the chart is left unchanged.
        if (!m_comptesCumul) {
            for (const auto& [number, category] :
                 {std::pair{GetCompteCumulCharges(), kCatCharge}, std::pair{GetCompteCumulProduits(), kCatProduit}}) {
                Compte account;
                account.Clear();
                account.SetNumero(number.c_str());
                account.SetTitreToutesLangues(" ");
                account.category = category;
                int position = -1;
                vedrin_compte_ajoute(core, nullptr, &position, &account, false, false);
            }
            m_comptesCumul = true;
        }
        // Builds a one-sided entry: charges go to the debit of the charges account against an
        // empty credit, and products go to the credit of the products account against an empty
        // debit. A zero amount makes no entry.
        auto virtuelle = [&](const char* text, Montant amount, bool charge) {
            if (amount == 0) return;
            auto e = std::make_unique<Ecriture>();
            e->Clear();
            e->SetLibelle(text);
            if (charge) {
                e->SetCompteDebit(GetCompteCumulCharges().c_str());
                e->SetCreditSpecial(kCompteVide);
            } else {
                e->SetDebitSpecial(kCompteVide);
                e->SetCompteCredit(GetCompteCumulProduits().c_str());
            }
            e->amount = amount;
            // The centre's id becomes the entry's cost-centre code, so GetCentreEcriture brings
            // the entry back to this centre.
            e->costCentre = static_cast<std::uint16_t>(centre->GetId());
            e->flags |= kEcrAutomatique;
            e->quantity = kQuantiteAucune;
            m_virtuelles.push_back(std::move(e));
        };
        virtuelle("CHAR", charges, true);
        virtuelle("PROD", produits, false);
    }
}

bool AnalyseCentres::IsEcritureVirtuelle(const Ecriture& entry) const
{
    // Virtual entries are recognised by address only; a copy with the same content is not one.
    for (const auto& e : m_virtuelles)
        if (e.get() == &entry) return true;
    return false;
}

bool AnalyseCentres::SansCode() const
{
    return m_options.m_bSansCode != 0 || (m_options.m_bSeulement != 0 && m_options.m_bLigneSansCode != 0);
}

CCentreCharge* AnalyseCentres::GetCentre(std::uint16_t id) const
{
    if (id == 0) return m_pasDeCode.get();
    return dynamic_cast<CCentreCharge*>(m_doc.Listes().centres.GetById(id));
}

CCentreCharge* AnalyseCentres::GetCentreEcriture(std::uint16_t id) const
{
    // Entries without code are dropped unless the pseudo-centre takes part. Because GetCentre maps
    // id 0 to the pseudo-centre, every other id goes to the document list.
    if (id == 0 && !SansCode()) return nullptr;
    return GetCentre(id);
}

bool AnalyseCentres::TestFiltreCentre(const CCentreCharge& centre) const
{
    if (m_options.m_bSeulement == 0) return true;
    // m_nCodes 1 keeps only distribution codes; any other value keeps only analysis centres.
    const std::uint16_t genre = m_options.m_nCodes == 1 ? CCentreCharge::kRepartition : CCentreCharge::kAnalyse;
    return centre.kind == genre && centre.inUse != 0;
}

Montant AnalyseCentres::Part(Montant amount, const CCentreCharge& code, const CentreRepartition& line) const
{
    return PartRepartition(m_doc, amount, line.share, code.GetTotalParts());
}

int AnalyseCentres::SelectEcritures()
{
    m_ecritures.clear();
    // The virtual entries are always selected and come first, whatever the filter.
    for (const auto& e : m_virtuelles) m_ecritures.push_back(e.get());
    Vizadu* core = m_doc.GetVizadu();
    if (core == nullptr) return 0;
    const CritereSelection criteria = pres::CritereDepuisFiltre(m_doc, m_doc.GetFiltre(kind::kAnalyt), false);
    PtrList* selected = nullptr;
    int result = 0;
    if (criteria.filterActive) result = vedrin_ecritures_selection(core, &selected, criteria);
    // When the filter is inactive, or its selection produced no list, the book's whole entry list
    // is walked.
    const PtrList* source = selected != nullptr ? selected : &core->ecritures;

    // Account totals cover only the entries that reach a centre; the used centres tell whether the
    // code filter leaves one of them out.
    PtrList* reaching = nullptr;
    // If the list cannot be created, the selection is freed and the engine error is returned,
    // leaving m_ecritures holding only the virtual entries.
    if (const int error = vedrin_liste_nouvelle(core, &reaching); error != 0) {
        if (selected != nullptr) FreeEcritureList(&selected);
        return error;
    }
    m_nonSelectionne = false;
    auto used = [&](const CCentreCharge& centre) {
        // Records that a reached centre lacks its selection mark under the code filter; this later
        // hides the rounding rows.
        if (m_options.m_bSeulement != 0 && centre.inUse == 0) m_nonSelectionne = true;
    };
    PtrListWalk<Ecriture>(const_cast<PtrList*>(source), 0, [&](Ecriture* e, int) {
        if (e->journal == kJournalPresaisie) return true;
        const CCentreCharge* centre = GetCentreEcriture(e->costCentre);
        if (centre == nullptr) return true;
        m_ecritures.push_back(e);
        vedrin_liste_ajoute(core, reaching, e);
        // For a distribution code, the check looks at its targets rather than the code itself,
        // since those targets are where its amounts end up.
        if (centre->kind == CCentreCharge::kRepartition) {
            for (std::size_t i = 0; i < centre->GetRepartitionCount(); ++i)
                if (const CCentreCharge* target = GetCentre(centre->GetRepartitionAt(i).target)) used(*target);
        } else {
            used(*centre);
        }
        return true;
    });
    // The account balances and groups are recomputed from the entries that reach a centre only.
    // The debit/credit totals shown against the centres then describe the same set of entries.
    vedrin_soldes_recalcule(core, reaching);
    vedrin_groupes_calcule(core, nullptr, nullptr);
    // The selection list may own copies; the list of entries reaching a centre only borrows them, so
    // both live until the build is done with its entries.
    m_listes.push_back(reaching);
    if (selected != nullptr) m_listes.push_back(selected);
    return result;
}

void AnalyseCentres::CalculeTotauxCentres(bool perAccount)
{
    for (CCentreCharge* centre : m_ordonnes) centre->totals = {};
    CentrePosting posting;
    posting.centres = &m_doc.Listes().centres;
    posting.distribute = Repartit();
    posting.toDouble = [this](Montant m) { return MontantToDouble(m_doc, m); };
    posting.toMontant = [this](double d) {
        Montant m = 0;
        return DoubleToMontant(m_doc, m, d);
    };
    // With the code filter set to distribution codes, only the entries of selected codes are
    // posted.
    const bool codesOnly = m_options.m_bSeulement != 0 && m_options.m_nCodes == 1;
    for (const Ecriture* e : m_ecritures) {
        CCentreCharge* centre = GetCentreEcriture(e->costCentre);
        if (centre == nullptr) continue;
        if (codesOnly && !(centre->kind == CCentreCharge::kRepartition && centre->inUse != 0)) continue;
        // Each side is posted on its own: a debit on a charge or product account counts as a
        // debit, a credit as a credit. An entry with both sides on such accounts is posted twice,
        // once per side.
        if (IsCompteResultatAnalytique(m_doc, e->debitAccount))
            centre->PostAmount(e->amount, e->debitAccount, true, false, perAccount, posting);
        if (IsCompteResultatAnalytique(m_doc, e->creditAccount))
            centre->PostAmount(e->amount, e->creditAccount, false, true, perAccount, posting);
    }
    // Posts a zero amount for every detail charge or product account to every non-manual centre,
    // using an empty posting context, so that unused accounts are listed per account.
    if (m_options.m_bComptesInutilises != 0) {
        PtrListWalk<Compte>(&m_doc.GetVizadu()->comptes, 0, [&](Compte* a, int) {
            if ((a->category & kCatMaskResultat) != 0 && a->IsDetail())
                for (CCentreCharge* centre : m_ordonnes)
                    if (centre->manuel == 0) centre->PostAmount(0, a->number, false, false, true, CentrePosting{});
            return true;
        });
    }
    // The sort is stable, so centres that the chosen mode ranks equal (or that an unknown mode
    // leaves unordered) keep their list order.
    std::stable_sort(m_ordonnes.begin(), m_ordonnes.end(),
                     [this](const CCentreCharge* a, const CCentreCharge* b) { return CompareCentres(m_options, *a, *b); });
    m_grandCharges = m_grandProduits = 0;
    for (const CCentreCharge* centre : m_ordonnes) {
        // When distributing, the amounts of codes and manual distributions are not added here,
        // because they have already been passed on to their targets and would otherwise count
        // twice.
        if (Repartit() && (centre->kind == CCentreCharge::kRepartition || centre->manuel != 0)) continue;
        m_grandCharges += centre->totals[kCentreCharges];
        m_grandProduits += centre->totals[kCentreProduits];
    }
}

}  // namespace centres
