// The description file.
#include "vizadu/lifecycle/description_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/base/cformat.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/text_functions.h"

namespace fs = std::filesystem;

namespace lifecycle {
namespace {

// These revisions are written both as the file and as the program major and minor revisions in the
// header.
constexpr int kFileMajorRevision = 8;
constexpr int kFileMinorRevision = 18;
constexpr int kProgramSubRevision = 6;
// A password whose rights hold none of these bits makes PasswordNoBalances return 1.
constexpr std::uint32_t kRightsSeeingBalances = 0x8 | 0x100 | 0x200;
constexpr std::uint32_t kOptionManagesVAT = 0x20000000;
constexpr std::size_t kMaxLine = 519;

std::string Day(std::int32_t day)
{
    // A zero day gives an empty value rather than a date text.
    if (day == 0) return {};
    std::string text;
    vizui::DayToText(false, day, text);
    return text;
}

std::string Amount(Montant amount, int decimals)
{
    std::string text;
    MontantToCStringAssign(amount, &text, decimals);
    return text;
}

// The text on one line: every CR LF becomes a blank, blanks trimmed.
std::string SingleLine(std::string text)
{
    // The search resumes at the inserted blank, so "a\r\n\r\nb" becomes "a  b" before trimming. A
    // lone CR or LF is kept.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, " ");
    vizui::TrimSpaces(text);
    return text;
}

// Lines of at most 519 characters, line ends removed.
std::vector<std::string> ReadLines(const fs::path& path)
{
    std::vector<std::string> lines;
    // The file is read in binary mode, so getline splits on LF only and the CR of a CR LF line is
    // removed by hand. A missing file fails the stream and gives no lines.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The at == 0 test keeps an empty line as one empty piece. Example: a line of 1200
        // characters gives pieces of 519, 519 and 162; a line of exactly 519 gives one piece.
        for (std::size_t at = 0; at < line.size() || at == 0; at += kMaxLine) {
            lines.push_back(line.substr(at, kMaxLine));
            if (line.size() <= kMaxLine) break;
        }
    }
    return lines;
}

std::string FileNamePart(const std::string& path)
{
    // Without a separator, the whole string is returned; both slash kinds count.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The line begins with the key after its blanks, letters compared without case and accents.
bool StartsWithKey(const std::string& line, const char* key) { return vizui::StartsWithFolded(line, 0, key, 0); }

const char* IsoCode(int standard)
{
    switch (standard) {
    case 0: return "fr";
    case 1: return "de";
    case 2: return "en";
    default: return "??";
    }
}

// Collects the text and writes it whole: CR LF for every line feed.
class Writer {
public:
    void Line(const std::string& text) { out_ += text + "\r\n"; }
    void Key(const char* key, const std::string& value) { Line(std::string(key) + "=" + value); }
    void Key(const char* key, long long value) { Key(key, std::to_string(value)); }
    void Empty() { out_ += "\r\n"; }
    // Raw adds no line end of its own.
    void Raw(const std::string& text) { out_ += text; }
    const std::string& Text() const { return out_; }

private:
    std::string out_;
};

void WriteHeader(Writer& w, CVedrinDoc& doc, const DescriptionContext& context)
{
    const OptionsFichier& options = doc.Options();
    w.Key("VERSION", context.programVersion);
    w.Key("MAJREV", kFileMajorRevision);
    w.Key("MINREV", kFileMinorRevision);
    w.Key("PROGMAJREV", kFileMajorRevision);
    w.Key("PROGMINREV", kFileMinorRevision);
    w.Key("PROGSUBREV", kProgramSubRevision);
    w.Key("DATEBEG", Day(options.dateMin));
    w.Key("DATEEND", Day(options.dateMax));
    w.Key("PREVIOUSDATEBEG", context.previousBegin);
    w.Key("PREVIOUSDATEEND", context.previousEnd);
    // DATEFIXED appears only for a frozen period, and DATEPELL and PELLSTATE only when
    // Pellon().frontiere is nonzero, so a reader sees them absent otherwise.
    if (doc.IsPeriodeGelee()) w.Key("DATEFIXED", Day(doc.GetDateGel()));
    if (doc.Pellon().frontiere != 0) {
        w.Key("DATEPELL", Day(doc.Pellon().frontiere));
        w.Key("PELLSTATE", doc.Pellon().mode);
    }
    // The cast to a signed 32-bit value writes an option word with its top bit set as a negative
    // number.
    w.Key("FLAGS", static_cast<std::int32_t>(options.options));
    w.Key("ANALYT", doc.IsAnalytique() != 0 ? 1 : 0);
    w.Key("TITLE", options.titre);
    const CompanyInfo& company = doc.Blocs().societe;
    w.Key("COMPANYNAME", company.name);
    w.Key("COMPANYTYPE", company.legalForm);
    w.Key("COMPANYSTREET", company.street);
    w.Key("COMPANYNPA", company.postcode);
    w.Key("COMPANYCITY", company.town);
    w.Key("COMPANYCOUNTRY", company.country);
    w.Key("COMPANYUID", company.uid);
    w.Key("COMPANYVATCONTACTNAME", company.vatContactName);
    w.Key("COMPANYVATCONTACTPHONE", company.vatContactPhone);
    w.Key("REFCURRENCY", doc.MonnaieBase());
    // Only the file name of the rate-table path is kept; its folder is dropped.
    w.Key("CHANGEFILENAME", FileNamePart(doc.CheminTablesTaux()));
    w.Key("PASSWORDNOBALANCES", PasswordNoBalances(doc));
}

void WriteLanguages(Writer& w, CVedrinDoc& doc)
{
    const DocLangues& langues = doc.Blocs().langues;
    w.Empty();
    w.Line("BEGIN=LANGUAGES");
    w.Key("NBLANGUAGES", langues.nombre);
    // The loop is bounded by both the count and the entries, so NBLANGUAGES can exceed the number
    // of ENTRY blocks written.
    for (int slot = 0; slot < langues.nombre && slot < static_cast<int>(langues.entrees.size()); ++slot) {
        const DocLangues::Entree& e = langues.entrees[static_cast<std::size_t>(slot)];
        w.Empty();
        w.Line("ENTRY");
        w.Key("NUM", slot);
        w.Key("NAME", e.nom);
        w.Key("STANDARD", e.standard);
        w.Key("ISOCODE", IsoCode(e.standard));
        w.Key("CURRENTLANGUAGE", slot == langues.courante ? 1 : 0);
    }
    w.Empty();
    w.Line("END=LANGUAGES");
    w.Empty();
}

void WriteJournals(Writer& w, CVedrinDoc& doc)
{
    w.Empty();
    w.Line("BEGIN=JOURNAUX");
    for (int i = 0; i < doc.Journaux().GetJournalCount(); ++i) {
        std::string name;
        std::int16_t number = 0;
        doc.Journaux().GetJournalAt(i, name, number);
        w.Empty();
        w.Line("ENTRY");
        // NUM is the journal's own number, not its position in the list.
        w.Key("NUM", number);
        w.Key("NAME", name);
    }
    w.Empty();
    w.Line("END=JOURNAUX");
    w.Empty();
}

void WriteVatCodes(Writer& w, CVedrinDoc& doc)
{
    w.Empty();
    w.Line("BEGIN=TVACODES");
    for (const CIDObject* record : doc.Listes().codesTVA) {
        const auto* code = static_cast<const CTVACode*>(record);
        std::string comment = code->commentaire;
        // Unlike SingleLine, this keeps blanks at the comment's ends, since nothing trims them.
        for (std::size_t at = comment.find("\r\n"); at != std::string::npos; at = comment.find("\r\n", at))
            comment.replace(at, 2, " ");
        w.Empty();
        w.Line("ENTRY");
        w.Key("NUM", code->GetId());
        w.Key("NAME", code->GetName());
        // %f writes six decimals: a rate of 8.1 gives "8.100000".
        w.Key("TAUX", plat::FormatC("%f", static_cast<double>(code->taux)));
        w.Key("COMPTE", code->compte);
        w.Key("PCTDEDUCT", plat::FormatC("%f", static_cast<double>(code->pctDeductible)));
        w.Key("COMMENT", comment);
        w.Key("FLAGS", static_cast<std::int32_t>(code->flags));
        w.Key("TDFN", code->forfaitaire ? 1 : 0);
        w.Key("AQ", code->acquisition ? 1 : 0);
    }
    w.Empty();
    w.Line("END=TVACODES");
    w.Empty();
}

void WriteCurrencies(Writer& w, CVedrinDoc& doc)
{
    w.Empty();
    w.Line("BEGIN=CURRENCIES");
    for (const CIDObject* record : doc.Listes().monnaies) {
        const auto* currency = static_cast<const CMonnaie*>(record);
        w.Empty();
        w.Line("ENTRY");
        w.Key("NUM", currency->GetId());
        w.Key("NAME", currency->GetName());
        w.Key("COURS", Amount(currency->cours, 6));
        w.Key("UNITE", currency->unite);
        // These three keys are written with the same fixed values for every currency.
        w.Key("CGAIN", "");
        w.Key("CPERTE", "");
        w.Key("USEMONTHLYTABE", 0);
    }
    w.Empty();
    w.Line("END=CURRENCIES");
    w.Empty();
}

void WriteCentres(Writer& w, CVedrinDoc& doc, int languages)
{
    w.Empty();
    w.Line("BEGIN=CENTERS");
    for (const CIDObject* record : doc.Listes().centres) {
        const auto* centre = static_cast<const CCentreCharge*>(record);
        w.Empty();
        w.Line("ENTRY");
        w.Key("NUM", centre->GetId());
        w.Key("NUMBER", centre->GetCode());
        w.Key("NAME", SingleLine(centre->GetLibelle()));
        // With a single language only NAME is written, with no NAME.<slot> lines.
        if (languages > 1)
            for (int slot = 0; slot < languages; ++slot)
                w.Line("NAME." + std::to_string(slot) + "=" + SingleLine(centre->GetLibelleLangue(slot)));
    }
    w.Empty();
    w.Line("END=CENTERS");
    w.Empty();
}

void WritePeriods(Writer& w, CVedrinDoc& doc, int languages)
{
    w.Empty();
    w.Line("BEGIN=PERIODES");
    int number = 0;
    for (const PeriodeImputation& period : doc.PeriodesImputation()) {
        // Periods without a start date are skipped, and NUM counts only the periods written, so it
        // runs 1, 2, 3 without gaps.
        if (period.start == 0) continue;
        w.Empty();
        w.Line("ENTRY");
        w.Key("NUM", ++number);
        w.Key("NAME", period.name.GetTextLangue(doc.GetLangueCourante()));
        if (languages > 1)
            for (int slot = 0; slot < languages; ++slot)
                w.Line("NAME." + std::to_string(slot) + "=" + period.name.GetTextLangue(slot));
        w.Key("STARTDATE", Day(period.start));
    }
    w.Empty();
    w.Line("END=PERIODES");
    w.Empty();
}

void WriteAccount(Writer& w, CVedrinDoc& doc, Compte& account, int languages, bool balances)
{
    const int decimals = doc.Formats().montant.decimals;
    w.Line("ENTRY");
    w.Key("NUM", account.number);
    w.Key("NAME", doc.GetCompteTitre(account));
    if (languages > 1)
        for (int slot = 0; slot < languages; ++slot)
            w.Line("NAME." + std::to_string(slot) + "=" + account.GetTitreLangue(slot));
    w.Key("CAT", account.category);
    if (account.group[0] != '\0') w.Key("GROUP", account.group);
    if (account.closing[0] != '\0') {
        w.Key("BOUCLE", account.closing);
        w.Key("ORDER", account.order);
    }
    w.Key("STATUS", static_cast<long long>(account.flags & 0x39));
    w.Key("HIDDEN", account.IsCache() ? 1 : 0);
    // Title accounts are written at level 0 whatever level they store.
    w.Key("LEVEL", account.IsTitre() ? 0 : account.level);
    // With the VAT option, the account's code is looked up by id, and an unknown or zero id writes
    // no VATCODE. Without the option, VATCPT and VAT appear only when a VAT account is set.
    if (doc.Options().options & kOptionManagesVAT) {
        const CIDObject* code = account.vatCode != 0 ? doc.Listes().codesTVA.GetById(account.vatCode) : nullptr;
        if (code != nullptr) w.Key("VATCODE", code->GetName());
    } else if (account.vatAccount[0] != '\0') {
        w.Key("VATCPT", account.vatAccount);
        w.Key("VAT", plat::FormatC("%f", static_cast<double>(account.vatRate)));
    }
    w.Key("CURRENCY", account.currency);
    w.Key("SAMECURRECNY", account.sameCurrency);
    const CIDObject* centre = account.costCentre != 0 ? doc.Listes().centres.GetById(account.costCentre) : nullptr;
    w.Key("ANALYT", centre != nullptr ? centre->GetName() : std::string());
    w.Key("ANALYTMODE", account.costCentreMode);
    w.Key("QTYMODE", account.quantityMode);
    w.Key("CHANGESIGN", account.changeSign);
    w.Key("DEBITORCREDITOR", account.debtorCreditor);
    if (balances) {
        // BALANCE is debit minus credit in the file's amount decimals. The seven keys BUDGET00 to
        // BUDGET06 go only with charge or income accounts.
        w.Key("BALANCE", Amount(account.debit - account.credit, decimals));
        w.Key("PREVIOUSBALANCE", Amount(account.previous[0], decimals));
        if (account.category & (kCatCharge | kCatProduit))
            for (int b = 0; b < 7; ++b) w.Key(plat::FormatC("BUDGET%02d", b).c_str(), Amount(account.GetBudget(b), decimals));
    }
    // Each account entry ends with its empty line, whereas the other sections put the empty line
    // before ENTRY.
    w.Empty();
}

void WriteAccounts(Writer& w, CVedrinDoc& doc, int languages, bool balances)
{
    w.Line("BEGIN=COMPTES");
    w.Empty();
    // Without a core, the section holds only its BEGIN and END lines.
    if (Vizadu* core = doc.GetVizadu()) {
        const int n = vedrin_liste_nombre(&core->comptes);
        for (int i = 0; i < n; ++i) WriteAccount(w, doc, *PtrListItemAt<Compte>(&core->comptes, i), languages, balances);
    }
    w.Line("END=COMPTES");
}

}  // namespace

fs::path DescriptionPathOf(const fs::path& books)
{
    fs::path path = books;
    // A path without an extension gets ".vdp" appended.
    path.replace_extension(".vdp");
    return path;
}

void PathHistory::Append(const std::string& path)
{
    // Only a repeat of the last path is dropped; a path seen earlier is appended again. Beyond
    // kMaximum paths, the oldest one goes.
    if (!paths_.empty() && paths_.back() == path) return;
    paths_.push_back(path);
    if (paths_.size() > kMaximum) paths_.erase(paths_.begin());
}

void PathHistory::ReadAtOpen(const fs::path& books)
{
    // Lines before BEGIN=PATHS are skipped, and paths already held are kept, with the file's paths
    // added after them.
    bool inside = false;
    for (const std::string& line : ReadLines(DescriptionPathOf(books))) {
        if (!inside) {
            inside = line == "BEGIN=PATHS";
            continue;
        }
        if (line == "END=PATHS") break;
        Append(line);
    }
    // The current path comes last, and Append drops it when the description already ended with it.
    Append(books.string());
}

void PreviousYearDates(const PathHistory& history, const fs::path& books, std::string& begin, std::string& end)
{
    const std::vector<std::string>& paths = history.Paths();
    // Example: with the paths ".../A 2023.x" and ".../A 2024.x" and books "A 2024.x", the name is
    // found at the last entry, so the dates are read from "A 2023.vdp". When the name first
    // appears at an earlier entry, or not at all, nothing is read.
    if (paths.size() < 2) return;
    const std::string name = books.filename().string();
    std::size_t found = paths.size();
    for (std::size_t i = 0; i < paths.size() && found == paths.size(); ++i)
        if (FileNamePart(paths[i]) == name) found = i;
    if (found != paths.size() - 1) return;
    for (const std::string& line : ReadLines(DescriptionPathOf(paths[found - 1]))) {
        // Only the first DATEBEG and DATEEND lines count, and values already set by the caller are
        // kept.
        if (begin.empty() && StartsWithKey(line, "DATEBEG=")) begin = line.substr(line.find('=') + 1);
        if (end.empty() && StartsWithKey(line, "DATEEND=")) end = line.substr(line.find('=') + 1);
    }
}

int PasswordNoBalances(const CVedrinDoc& doc)
{
    // Returns 1 as soon as one of the kCount passwords has none of the rights bits.
    for (int i = 0; i < MotsDePasseFichier::kCount; ++i)
        if ((GetDroitsMotDePasse(doc.MotsDePasse(), i) & kRightsSeeingBalances) == 0) return 1;
    return 0;
}

bool WriteDescriptionFile(CVedrinDoc& doc, const fs::path& books, PathHistory& history, const DescriptionContext& context)
{
    // Appending first puts this path at the end of the PATHS block.
    history.Append(books.string());
    const int languages = doc.Blocs().langues.nombre;
    // Balances are written only when every password has at least one of the rights bits.
    const bool balances = PasswordNoBalances(doc) == 0;
    Writer w;
    WriteHeader(w, doc, context);
    w.Empty();
    w.Line("BEGIN=PATHS");
    for (const std::string& path : history.Paths()) w.Line(path);
    w.Line("END=PATHS");
    WriteLanguages(w, doc);
    WriteJournals(w, doc);
    WriteVatCodes(w, doc);
    WriteCurrencies(w, doc);
    WriteCentres(w, doc, languages);
    w.Line("BEGIN=VATEQUIV");
    std::string equivalences = doc.EquivalencesTVA().GetEquivalentsTVATexte();
    // Each LF becomes CR LF, and the search resumes at at + 2, past the inserted pair, so the same
    // LF is not converted twice. Example: "a\nb" becomes "a\r\nb", and the next search starts at
    // 3.
    for (std::size_t at = equivalences.find('\n'); at != std::string::npos; at = equivalences.find('\n', at + 2))
        equivalences.replace(at, 1, "\r\n");
    w.Raw(equivalences);
    w.Line("END=VATEQUIV");
    w.Empty();
    WritePeriods(w, doc, languages);
    WriteAccounts(w, doc, languages, balances);
    // ENDOFFILE ends the text with no line end after it.
    w.Raw("ENDOFFILE");

    const fs::path path = DescriptionPathOf(books);
    std::error_code ec;
    // A removal error is ignored; the open and write below decide the result.
    fs::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << w.Text();
    out.close();
    // The stream state after close is false when opening, writing or closing failed.
    return static_cast<bool>(out);
}

}  // namespace lifecycle
