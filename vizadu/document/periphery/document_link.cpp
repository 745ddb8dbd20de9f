// External document of an entry: the settings block, the one-pass template expansion, the start of
// the program or of the desktop's opener from an argument vector, and the confirmation asked before
// settings this user has not confirmed run for the first time.
#include "vizadu/document/periphery/document_link.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/cformat.h"
#include "platform/base/cmdline.h"
#include "platform/base/error.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/text/date_text.h"
#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace {

// Error messages show a placeholder text in place of an empty program, argument list or folder, so
// a missing value is visible.
std::string TexteOuAucun(const std::string& text)
{
    return text.empty() ? rc::LoadString(IDS_NONE_BRACKETS) : text;
}

// An account side as a number: the placeholders of multiple entries carry none.
std::string NumeroCompte(const char* field)
{
    // Placeholder sides give an empty field, so %1 or %2 expands to nothing for such an entry.
    return vedrin_compte_est_special(field) ? std::string() : std::string(field);
}

// Only one trailing separator is dropped, so a template such as "%12/scan.pdf" does not double it:
// a folder "/data/" gives "/data/scan.pdf"; an empty folder stays empty.
std::string SansSeparateurFinal(std::string folder)
{
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

// The twelve field texts, index 1 to 12.
std::array<std::string, 13> ValeursChamps(CVedrinDoc& doc, const Ecriture& entry)
{
    // Index 0 is left empty so each placeholder number indexes the array directly.
    std::array<std::string, 13> v;
    v[1] = NumeroCompte(entry.debitAccount);
    v[2] = NumeroCompte(entry.creditAccount);
    v[3] = entry.piece;
    v[4] = entry.text;
    char amount[64];
    MontantToTextPlain(entry.amount, amount, 2);
    v[5] = amount;
    if (entry.vatCode != 0)
        if (const CIDObject* code = doc.Listes().codesTVA.GetById(entry.vatCode))
            v[6] = code->GetName();
    if (entry.costCentre != 0)
        v[7] = GetCentreNom(doc, entry.costCentre);
    int year = 0, month = 0, day = 0;
    vizui::DayToDate(entry.date, year, month, day);
    v[8] = plat::FormatC("%02d", day);
    v[9] = plat::FormatC("%02d", month);
    // For 2024, %10 gives "24" and %11 gives "2024".
    v[10] = plat::FormatC("%02d", year % 1000);
    v[11] = plat::FormatC("%04d", year);
    v[12] = SansSeparateurFinal(doc.GetDossierFichier());
    return v;
}

// One pass over the template: "%10" to "%12" are taken before "%1", and an inserted field is never
// scanned again, so a '%' in an entry's text stays as typed.
std::string Expanse(const std::string& modele, const std::array<std::string, 13>& v, bool* pieceUsed)
{
    std::string out;
    out.reserve(modele.size());
    for (std::size_t i = 0; i < modele.size(); ++i) {
        // A '%' that is last, or that is followed by anything but 1 to 9, is copied as typed, so
        // "%0" and "%%" stay in the output.
        if (modele[i] != '%' || i + 1 >= modele.size() || modele[i + 1] < '1' || modele[i + 1] > '9') {
            out += modele[i];
            continue;
        }
        int n = modele[i + 1] - '0';
        std::size_t len = 2;
        // Only a 0, 1 or 2 after "%1" makes a two-digit number: "%12" gives field 12, while "%13"
        // gives field 1 followed by a literal '3'.
        if (n == 1 && i + 2 < modele.size() && modele[i + 2] >= '0' && modele[i + 2] <= '2') {
            n = 10 + (modele[i + 2] - '0');
            len = 3;
        }
        if (n == 3 && pieceUsed)
            *pieceUsed = true;
        out += v[static_cast<std::size_t>(n)];
        // The loop's own increment then steps past the last digit of the placeholder.
        i += len - 1;
    }
    return out;
}

// Splits a parameter template into arguments, then expands each one on its own.
std::vector<std::string> ArgumentsExpanses(const std::string& modele, const std::array<std::string, 13>& v)
{
    std::vector<std::string> args;
    // Splitting comes before expansion, so a field holding spaces or quotes stays inside one
    // argument.
    for (const std::string& arg : plat::SplitArguments(modele))
        args.push_back(Expanse(arg, v, nullptr));
    return args;
}

std::string Lanceur()
{
    const char* launcher = std::getenv("CORVANT_SHELL_OPEN");
    // An empty variable counts as unset.
    return launcher && *launcher ? launcher : "xdg-open";
}

std::uint64_t Fnv1a(std::uint64_t hash, const std::string& text)
{
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    // Each byte is folded into the hash by xor, then multiplied by the prime.
    return (hash ^ 0xFF) * 1099511628211ull;  // end marker: "ab","c" differs from "a","bc"
}

}  // namespace

// The order of the reads must stay that of the writes: afficheErreurs comes before mode and the
// texts follow the textes array, not the order of the struct's fields.
void GedSettings::Serialize(CDualArchive& ar, int /*version*/)
{
    std::array<std::string*, 7> textes{&shellOperation,      &shellParametres,  &shellCible, &shellDossier,
                                       &programmeParametres, &programmeDossier, &programme};
    if (ar.IsStoring()) {
        ar.WriteLong(actif).WriteString(nomMenu).WriteString(texte2).WriteLong(afficheErreurs).WriteLong(mode);
        for (const std::string* t : textes)
            ar.WriteString(*t);
        for (std::uint32_t w : reserveMots)
            ar.WriteDword(w);
        for (const std::string& t : reserveTextes)
            ar.WriteString(t);
        return;
    }
    ar.ReadLong(actif).ReadString(nomMenu).ReadString(texte2).ReadLong(afficheErreurs).ReadLong(mode);
    for (std::string* t : textes)
        ar.ReadString(*t);
    for (std::uint32_t& w : reserveMots)
        ar.ReadLong(w);
    for (std::string& t : reserveTextes)
        ar.ReadString(t);
}

void GetCheminGED(CVedrinDoc& doc, std::string& modele, const Ecriture& entry, bool* pieceUsed)
{
    // The flag is cleared first, so it reports only placeholders met in this call.
    if (pieceUsed)
        *pieceUsed = false;
    modele = Expanse(modele, ValeursChamps(doc, entry), pieceUsed);
}

std::string GedConfirmationKey(const GedSettings& s, const std::string& fileId)
{
    // Only mode and the six target, program, argument and folder texts go into the hash. Changing
    // the menu name, the error flag, shellOperation or actif keeps a given confirmation, while any
    // change to what runs asks again. The key is the file id, a colon and 16 hex digits.
    std::uint64_t hash = 14695981039346656037ull;
    hash = Fnv1a(hash, std::to_string(s.mode));
    for (const std::string* t : {&s.shellCible, &s.shellParametres, &s.shellDossier, &s.programme,
                                 &s.programmeParametres, &s.programmeDossier})
        hash = Fnv1a(hash, *t);
    return fileId + ":" + plat::FormatC("%016llx", static_cast<unsigned long long>(hash));
}

int PrepareDocumentGED(CVedrinDoc& doc, const GedSettings& s, const Ecriture& entry, const GedServices& services,
                       std::vector<std::string>& argv, std::string& folder)
{
    const std::array<std::string, 13> v = ValeursChamps(doc, entry);
    argv.clear();
    // In program mode the program path is used as typed; only its arguments and folder are
    // expanded.
    if (s.mode == GedSettings::kModeProgramme) {
        argv.push_back(s.programme);
        for (std::string& a : ArgumentsExpanses(s.programmeParametres, v))
            argv.push_back(std::move(a));
        folder = Expanse(s.programmeDossier, v, nullptr);
        return 0;
    }
    bool pieceUsed = false;
    std::string target = Expanse(s.shellCible, v, &pieceUsed);
    // Only a non-empty target holding '*' or '?' goes through the file choice; any answer but a
    // chosen file is returned as it stands.
    if (!target.empty() && target.find_first_of("*?") != std::string::npos) {
        const int chosen = ChoisitFichierGED(target, target, entry, pieceUsed, services.choix);
        if (chosen != kGedFichierChoisi)
            return chosen;
    }
    // A target starting with '-' would be read as an option of the opener.
    argv = {Lanceur(), !target.empty() && target.front() == '-' ? "./" + target : target};
    // Shell arguments follow the launcher and the target, which is why the messages in
    // OuvreDocumentGED skip two entries.
    for (std::string& a : ArgumentsExpanses(s.shellParametres, v))
        argv.push_back(std::move(a));
    folder = Expanse(s.shellDossier, v, nullptr);
    return 0;
}

int OuvreDocumentGED(CVedrinDoc& doc, const Ecriture& entry, const GedServices& services)
{
    const GedSettings& s = doc.Ged();
    const auto tell = [&](const std::string& text) {
        if (services.message)
            services.message(text);
    };
    std::vector<std::string> argv;
    std::string folder;
    const int prepared = PrepareDocumentGED(doc, s, entry, services, argv, folder);
    // An unmatched pattern is reported only when the settings ask for it; a cancelled choice is
    // silent, and both return 1.
    if (prepared == kGedAucunFichier && s.afficheErreurs)
        tell(rc::LoadString(IDS_NO_FILE_FOR_ENTRY));
    if (prepared != 0)
        return 1;

    const std::string key = GedConfirmationKey(s, services.fichierId);
    // If there is no store, or the store does not hold the key, the user must accept through
    // confirme. With no confirme callback nothing runs. The key is stored only after an
    // acceptance.
    if (!(services.estConfirme && services.estConfirme(key))) {
        if (!(services.confirme && services.confirme(argv)))
            return 1;
        if (services.retient)
            services.retient(key);
    }

    const bool program = s.mode == GedSettings::kModeProgramme;
    // The shown arguments leave out the program, or the launcher and the target, since the message
    // names those on their own.
    const std::vector<std::string> shownArgs(argv.begin() + (program ? 1 : 2), argv.end());
    try {
        // The books' texts are code page 1252; programs and file names on this system take UTF-8.
        plat::ProcessStart start{.workingFolder = plat::AnsiToUtf8(folder)};
        for (const std::string& arg : argv)
            start.argv.push_back(plat::AnsiToUtf8(arg));
        // A lance callback, when given, replaces the platform's detached start.
        services.lance ? services.lance(start) : plat::StartDetached(start);
        return 0;
    } catch (const plat::Error& e) {
        // A failing program start is always told; the opener's only when the settings ask for it.
        if (program)
            tell(plat::FormatText(rc::LoadString(IDS_PROGRAM_FAILED),
                                  {e.what(), TexteOuAucun(s.programme), TexteOuAucun(plat::JoinArguments(shownArgs)),
                                   TexteOuAucun(folder)}));
        else if (s.afficheErreurs)
            tell(plat::FormatText(rc::LoadString(IDS_SHELL_FAILED),
                                  {e.what(), TexteOuAucun(argv[1]), TexteOuAucun(plat::JoinArguments(shownArgs)),
                                   TexteOuAucun(folder)}));
        return 1;
    }
}
