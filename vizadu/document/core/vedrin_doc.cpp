// Construction, defaults, life cycle and named settings of the document.
#include "vizadu/document/core/vedrin_doc.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <new>
#include <type_traits>

#include "libquessa/key_value_file.h"
#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/text_functions.h"

namespace {

// Colour table: RGB of each default index.
constexpr std::uint8_t kCouleurs[13][3] = {
    {255, 0, 0},     {0, 128, 0},     {0, 0, 255},     {128, 255, 255}, {128, 128, 128},
    {192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {255, 152, 204}, {204, 255, 204},
    {204, 255, 255}, {255, 192, 111}, {252, 183, 150}};
// Default-table index of each colour slot of the document.
constexpr int kOrdreCouleurs[13] = {7, 0, 1, 2, 3, 4, 5, 6, 11, 12, 8, 9, 10};

// Nine pattern texts, copied one by one into m_motifsNMC by InitDefaults, and only in the
// municipal mode. One entry may join several patterns with '|', and the seventh entry is empty.
constexpr const char* kMotifsNMC[9] = {".2*",
                                       ".1*",
                                       "*.3??|*.3??.*|*.3???|*.3???.*",
                                       "*.4??|*.4??.*|*.4???|*.4???.*",
                                       "*.5??|*.5??.*|*.5???|*.5???.*",
                                       "*.6??|*.6??.*|*.6???|*.6???.*",
                                       "",
                                       ".?|.??|.???|?|??|???",
                                       ".8???"};

}  // namespace

// Packs red into the low byte, green into the next and blue into bits 16..23. For example, index 0
// {255, 0, 0} gives 0x0000FF and index 11 {255, 192, 111} gives 0x6FC0FF. An index outside
// 0..kCount-1 yields 0.
std::uint32_t DocCouleurs::Defaut(int index)
{
    if (index < 0 || index >= kCount) return 0;
    const std::uint8_t* rgb = kCouleurs[index];
    // rgb[2] is widened to unsigned before its 16-bit shift. rgb[1] only reaches bit 15, so its
    // int promotion is enough.
    return rgb[0] | (rgb[1] << 8) | (static_cast<std::uint32_t>(rgb[2]) << 16);
}

// The reverse of kOrdreCouleurs, found by a linear search. Slot(7) is 0 and Slot(0) is 1, while an
// index not in the table gives -1.
int DocCouleurs::Slot(int index)
{
    for (int i = 0; i < kCount; ++i)
        if (kOrdreCouleurs[i] == index) return i;
    return -1;
}

// Slot i takes the default colour of table index kOrdreCouleurs[i]. For example, slot 0 reads
// index 7 {192, 192, 192} and holds 0xC0C0C0.
DocCouleurs::DocCouleurs()
{
    for (int i = 0; i < kCount; ++i) slots[static_cast<std::size_t>(i)] = Defaut(kOrdreCouleurs[i]);
}

std::string CVedrinDoc::Texte(int id) const { return rc::LoadString(id); }

// m_journaux gets its own string loader because it is built before the document's Texte could be
// used. The imputation periods start with their 200 entries. InitDefaults runs in the body, once
// every member exists.
CVedrinDoc::CVedrinDoc()
    : m_params(this), m_journaux([](int id) { return rc::LoadString(id); }),
      m_periodesImputation(kPeriodesImputation)
{
    InitDefaults();
}

void CVedrinDoc::InitDefaults()
{
    const bool nmc = vizadu::IsNMC();
    m_fonctions = {Texte(IDS_MAYOR), Texte(IDS_SECRETARIAT), Texte(IDS_FINANCE_OFFICE)};
    m_libellesAnnee = {Texte(IDS_CLOSING), Texte(IDS_OPENING_BALANCE), Texte(IDS_REVERSAL)};
    m_texteEscompte = Texte(IDS_DISCOUNT);

    // Journal 0 is made current before the default journal is ensured, so the ensured journal is
    // the one selected.
    m_journaux.SetCurJournal(0);
    m_journaux.EnsureDefaultJournal();
    m_motsPaiement = {Texte(IDS_PAYMENT), Texte(IDS_TRANSFER)};

    // The accounting year is the calendar year of today; the entry date today, kept inside the year.
    const vizui::DayNumber today = vizui::GetToday();
    const int year = vizui::DayToYear(today);
    // The accounting year runs from 1 January to 31 December of today's calendar year, and the
    // reference date for typed dates is today.
    vizui::DateToDay(year, 1, 1, m_options.dateMin);
    vizui::DateToDay(year, 12, 31, m_options.dateMax);
    m_options.dateSaisie = std::clamp(today, m_options.dateMin, m_options.dateMax);
    m_referenceDate = today;

    const std::string ouverture = Texte(IDS_LETTER_OPENING), bouclement = Texte(IDS_LETTER_CLOSING);
    // Only the first character of each resource text is kept. An empty text leaves the letter that
    // m_etat already holds.
    if (!ouverture.empty()) m_etat.lettreOuverture = ouverture[0];
    if (!bouclement.empty()) m_etat.lettreBouclement = bouclement[0];

    // The program mode is 2 in the municipal mode and 0 otherwise. The creation stamp counts
    // seconds since the system clock's epoch.
    m_fichier.modeProgramme = nmc ? 2 : 0;
    m_fichier.creation = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // Rates of the normal method in force before and after the last legal change.
    m_tauxTVA.ancienNormal = {7.6f, 2.4f, 3.6f};
    m_tauxTVA.nouveauNormal = {8.0f, 2.5f, 3.8f};
    // The municipal mode alone sets the public-accounting syntax, its option word and the nine
    // patterns. Elsewhere the syntax stays off and the patterns stay empty.
    if (nmc) {
        m_syntaxe = SyntaxeComptes::Communale();
        m_options.option16b = 0x703E;
        for (std::size_t i = 0; i < m_motifsNMC.size(); ++i) m_motifsNMC[i] = kMotifsNMC[i];
    }

    const std::string escomptes = Texte(IDS_DISCOUNT_WORDS);
    // Splits the resource text at each '\n'. For "a\nb" (size 3), the first word is "a" (end 1,
    // next start 2), then find gives npos, so end is 3 and the word is "b"; start 4 ends the loop.
    // A trailing '\n' adds one empty word, and an empty text adds none.
    for (std::size_t start = 0; start <= escomptes.size() && !escomptes.empty();) {
        const std::size_t end = std::min(escomptes.find('\n', start), escomptes.size());
        m_motsEscompte.push_back(escomptes.substr(start, end - start));
        start = end + 1;
    }
    // Cost-centre names compare folded, that is, without case and accents.
    m_listes.centres.SetFoldedCompare(1);

    // The first chart language speaks the program's texts; the others have no wording of their own.
    ResetTextList(m_textesLangues.listes[0]);
    // Languages 1 and up are reset with a loader that returns empty strings, so they carry no
    // program wording.
    for (std::size_t i = 1; i < m_textesLangues.listes.size(); ++i)
        ResetTextList(m_textesLangues.listes[i], [](int) { return std::string(); });
}

// Only bad_alloc becomes a null result; any other exception from construction propagates.
std::unique_ptr<CVedrinDoc> CVedrinDoc::CreateObject()
{
    try {
        return std::make_unique<CVedrinDoc>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The filter callbacks are released first, so the engine keeps no callback into this document
// while its content is torn down.
CVedrinDoc::~CVedrinDoc()
{
    RelacheFiltreCallbacks();
    KillDocContent();
    TraceMessage("~CVedrinDoc() OK\n");
}

void CVedrinDoc::SetVizadu(Vizadu* core)
{
    // Handing over the held core again changes nothing; without this test it would be freed while
    // still kept.
    if (core == m_core) return;
    if (m_core) {
        // The extract lines and both entry lists point into the old core, so they are dropped
        // before vedrin_vizadu_detruit frees it.
        m_lignesExtrait.clear();
        FreeEcritureList(&m_auxiliaire);
        FreeEcritureList(&m_selection);
        vedrin_vizadu_detruit(m_core);
    }
    m_core = core;
}

void CVedrinDoc::KillDocContent()
{
    // Each stage is traced first, so that a crash report shows the last stage reached. Stages whose
    // content the document does not hold (automatic cost centres, the autosave copy, spreadsheets, the
    // wait window, the kept-open file) pass with their trace alone.
    TraceMessage("KillDocContent() 1\n");
    TraceMessage("KillDocContent() 2\n");
    m_tvaPieces.decomptes.DeleteAll();
    m_decomptesEnreg = DocDecomptesEnreg{};
    TraceMessage("KillDocContent() 3\n");
    for (DefDecompteTVA& definition : m_tvaPieces.definitions) definition.formules.DeleteAll();
    TraceMessage("KillDocContent() 4\n");
    // The natures and spreadsheet templates are not in this set, so they survive a content drop.
    for (CIDObList* list : {&m_listes.monnaies, &m_listes.periodes, &m_listes.codesTVA, &m_listes.tableurs,
                            &m_listes.modeles, &m_listes.centres, &m_listes.fusions})
        list->DeleteAll();
    m_tvaPieces.piecesJointes.RemoveAll();
    // The selection goes as ResetSelection drops it, without the balance recomputation over every
    // entry of books that go away next: the entries themselves leave slab by slab with the core.
    m_lignesExtrait.clear();
    m_pairesTextes = {};
    if (m_core) {
        FreeEcritureList(&m_auxiliaire);
        FreeEcritureList(&m_selection);
        // m_core is nulled, so a later SetVizadu, KillDocContent or the destructor does not free
        // the core twice.
        vedrin_vizadu_detruit(m_core);
        m_core = nullptr;
    }
    TraceMessage("KillDocContent() 5\n");
    TraceMessage("KillDocContent() 6\n");
    FreeComptesTemp();
    TraceMessage("KillDocContent() 7\n");
    TraceMessage("KillDocContent() 8\n");
    TraceMessage("KillDocContent() 9\n");
    m_chartState.budgets = DocBudgets{};
    TraceMessage("KillDocContent() 10\n");
    TraceMessage("KillDocContent() 11\n");
    m_lignesExtrait.clear();
    TraceMessage("KillDocContent() 12\n");
    m_pairesTextes.clear();
    TraceMessage("KillDocContent() 13\n");
    TraceMessage("KillDocContent() 14\n");
    TraceMessage("KillDocContent() 15\n");
}

void CVedrinDoc::ResetSelection()
{
    // Without a core, only the derived vectors are cleared and both entry lists are left as they
    // are.
    m_lignesExtrait.clear();
    m_pairesTextes = {};
    if (!m_core) return;
    FreeEcritureList(&m_auxiliaire);
    // The account balances are recomputed with a default filter after the auxiliary list is freed
    // and before the selection is.
    ComputeSoldesComptes(m_core, FiltreSoldes{});
    FreeEcritureList(&m_selection);
}

void CVedrinDoc::FreeComptesTemp()
{
    // The document owns these records. Clearing the vector after the deletes keeps a second call,
    // as from KillDocContent, from deleting them again.
    for (Compte* account : m_comptesTemp) delete account;
    m_comptesTemp.clear();
}

// Named settings ---------------------------------------------------------------------------------

template <class Self>
auto CVedrinDoc::NamedTexts(Self& self)
{
    using Text = std::conditional_t<std::is_const_v<Self>, const std::string, std::string>;
    // The names are the keys stored in the file and must not change. Note the order: "libellesan"
    // maps to index 1 (opening balance) and "libellebouclement" to index 0 (closing). For a const
    // document, Self yields pointers to const strings.
    return std::array<std::pair<const char*, Text*>, 11>{{
        {"nomfonctionmaire", &self.m_fonctions[0]},
        {"nomfonctionsecrcommunal", &self.m_fonctions[1]},
        {"nomfonctionadmfinances", &self.m_fonctions[2]},
        {"libelleextournetransit", &self.m_libellesAnnee[2]},
        {"libellesan", &self.m_libellesAnnee[1]},
        {"libellebouclement", &self.m_libellesAnnee[0]},
        {"rapidearchmemory", &self.m_rapidMemoire},
        {"pellcreatedjoournals", &self.m_journauxCrees},
        {"Column0", &self.m_colonne0},
        // The accrual entry's last account and label prefix, proposed at its next use.
        {"transitcompte", &self.m_memosLignes.compteRegularisation},
        {"transitlibelle", &self.m_memosLignes.prefixeRegularisation},
    }};
}

void CVedrinDoc::StoreNamedSettings(CKeyValueFile& file) const
{
    // One value per line: line breaks, tabs and backslashes of a text travel escaped.
    for (const auto& [name, member] : NamedTexts(*this)) {
        // The member's text is escaped on a copy, so the document keeps its unescaped value.
        std::string escaped = *member;
        vizui::EscapeControlChars(escaped);
        file.SetString(name, escaped.c_str());
    }
    file.SetInt("m_def_dateminprevious", m_options.dateMinPrecedent);
    file.SetInt("m_def_datemaxprevious", m_options.dateMaxPrecedent);
    file.SetInt("transitdate", m_memosLignes.dateRegularisation);
    // The flag is stored as the integer 1 or 0.
    file.SetInt("transitdateecriture", m_memosLignes.dateEcritureRegularisation ? 1 : 0);
}

void CVedrinDoc::LoadNamedSettings(const CKeyValueFile& file)
{
    for (const auto& [name, member] : NamedTexts(*this)) {
        std::string value;
        // A key absent from the file leaves the member's current value in place.
        if (!file.Lookup(name, value)) continue;
        vizui::UnescapeControlChars(value);
        *member = value;
    }
    // Each default is the member's own value, so a missing key keeps the current setting.
    file.GetInt("m_def_dateminprevious", m_options.dateMinPrecedent, m_options.dateMinPrecedent);
    file.GetInt("m_def_datemaxprevious", m_options.dateMaxPrecedent, m_options.dateMaxPrecedent);
    file.GetInt("transitdate", m_memosLignes.dateRegularisation, m_memosLignes.dateRegularisation);
    std::int32_t dateEcriture = m_memosLignes.dateEcritureRegularisation ? 1 : 0;
    file.GetInt("transitdateecriture", dateEcriture, dateEcriture);
    // Any non-zero stored value reads back as true.
    m_memosLignes.dateEcritureRegularisation = dateEcriture != 0;
}
