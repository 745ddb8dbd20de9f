// The settings blocks 37 to 40 and the value stream all settings blocks share.
//
// Block 37:   STRING `IntsToHex` of a fourth presentation list; STRING opening-balance text of the new
//             year; STRING presentation title; DWORD entry colour 4; DWORD account-extract mode;
//             DWORD × 2 municipal task options; DWORD municipal balance-sheet column option;
//             3 × 10 WORDs column tables (4, 6 and 4 columns).
// Block 38:   98 values, see RunBloc38.
// Block 39:   20 BYTEs same-widths switches; DWORD × 2; 20 BYTEs colours switches; WORD; DWORD × 2
//             inverted typing-assistance switches; DWORD × 9; WORD VAT statement definitions minus 1.
// Block 40:   WORD current VAT statement definition; WORD × 8; WORD text-fields option; BYTE; WORD;
//             BYTE × 2 inverted; BYTE × 5; BYTE inverted; BYTE; BYTE marker of block 41's head.
#include "vizadu/fileformat/blocks/settings_blocks.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/records/guid_value.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/blocks/settings_blocks_internal.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/text/amount_text.h"

namespace fileformat {

namespace detail {

// The direction comes from the archive at construction. Each run function therefore serves both
// load and save: every member reads into its argument when loading and writes the argument when
// storing, so one list of calls fixes the layout both ways.
ReglagesIo::ReglagesIo(plat::Archive& ar, std::uint16_t version, bool municipal)
    : ar_(ar), loading_(ar.IsLoading()), version_(version), municipal_(municipal)
{
}

// Width 1 reads a BYTE and width 2 a WORD; any other width reads a DWORD.
std::uint32_t ReglagesIo::Take(int width)
{
    switch (width) {
    case 1: return ar_.ReadByte();
    case 2: return ar_.ReadWord();
    default: return ar_.ReadDword();
    }
}

// The value is narrowed to the width by cast, e.g. 0x1234 at width 1 writes 0x34.
void ReglagesIo::Put(std::uint32_t value, int width)
{
    switch (width) {
    case 1: ar_.WriteByte(static_cast<std::uint8_t>(value)); break;
    case 2: ar_.WriteWord(static_cast<std::uint16_t>(value)); break;
    default: ar_.WriteDword(value); break;
    }
}

// The signed and unsigned forms share the DWORD width; a signed value travels as its bit pattern,
// so -1 is stored as 0xFFFFFFFF.
void ReglagesIo::Dword(std::int32_t& v)
{
    if (loading_) v = static_cast<std::int32_t>(Take(4));
    else Put(static_cast<std::uint32_t>(v), 4);
}

void ReglagesIo::Dword(std::uint32_t& v)
{
    if (loading_) v = Take(4);
    else Put(v, 4);
}

// A WORD is read unsigned, so a stored 0xFFFF comes back as 65535, not -1.
void ReglagesIo::Word(std::int32_t& v)
{
    if (loading_) v = static_cast<std::int32_t>(Take(2));
    else Put(static_cast<std::uint32_t>(v), 2);
}

// A BYTE loads as 0 to 255, and storing keeps only the low 8 bits.
void ReglagesIo::Byte(std::int32_t& v)
{
    if (loading_) v = static_cast<std::int32_t>(Take(1));
    else Put(static_cast<std::uint32_t>(v), 1);
}

// Floats and doubles skip Take and Put and use the archive's own float readers and writers.
void ReglagesIo::Float(float& v)
{
    if (loading_) v = ar_.ReadFloat();
    else ar_.WriteFloat(v);
}

void ReglagesIo::Double(double& v)
{
    if (loading_) v = ar_.ReadDouble();
    else ar_.WriteDouble(v);
}

namespace {

// Stores 1 for a zero value and 0 for any other; reading maps 0 back to 1 and anything else to 0.
// E.g. v = 7 stores 0 and reads back as 1, so only zero versus non-zero survives.
void Inverse(ReglagesIo& io, std::int32_t& v, void (ReglagesIo::*plain)(std::int32_t&))
{
    std::int32_t stored = v == 0 ? 1 : 0;
    (io.*plain)(stored);
    if (io.Loading()) v = stored == 0 ? 1 : 0;
}

}  // namespace

// Each inverted form keeps the width of its plain counterpart.
void ReglagesIo::DwordInv(std::int32_t& v) { Inverse(*this, v, &ReglagesIo::Dword); }
void ReglagesIo::WordInv(std::int32_t& v) { Inverse(*this, v, &ReglagesIo::Word); }
void ReglagesIo::ByteInv(std::int32_t& v) { Inverse(*this, v, &ReglagesIo::Byte); }

void ReglagesIo::WordMoins1(std::int32_t& v)
{
    // Values below 1 are written as 0, so 0 and 1 both store 0 and read back as 1; e.g. 5 stores 4
    // and reads back as 5.
    std::int32_t stored = std::max(v, 1) - 1;
    Word(stored);
    if (loading_) v = stored + 1;
}

// Writes a constant; on reading, the value is consumed and dropped so the stream stays in step.
void ReglagesIo::Fixe32(std::uint32_t value)
{
    if (loading_) Take(4);
    else Put(value, 4);
}

void ReglagesIo::Fixe16(std::uint16_t value)
{
    if (loading_) Take(2);
    else Put(value, 2);
}

void ReglagesIo::Fixe8(std::uint8_t value)
{
    if (loading_) Take(1);
    else Put(value, 1);
}

// The string travels in the archive's own STRING form.
void ReglagesIo::Text(std::string& v)
{
    if (loading_) ar_.ReadString(v);
    else ar_.WriteString(v);
}

// Moves size bytes as they are, with no count in front.
void ReglagesIo::Raw(std::uint8_t* data, std::size_t size)
{
    if (loading_) ar_.Read(data, size);
    else ar_.Write(data, size);
}

void SerializeCodedByte(plat::Archive& ar, std::int32_t& value)
{
    if (ar.IsStoring()) {
        // Storing maps 0 to 1, 2 to 2 and any other value to 0.
        ar.WriteByte(static_cast<std::uint8_t>(value == 0 ? 1 : (value == 2 ? 2 : 0)));
        return;
    }
    const std::uint8_t stored = ar.ReadByte();
    // Reading maps 1 to 0, 2 to 2 and any other byte to 1, so only the values 0, 1 and 2 come back
    // as they were.
    value = stored == 1 ? 0 : (stored == 2 ? 2 : 1);
}

bool ColonnesValides(const std::array<std::int32_t, 10>& table, int columns)
{
    const bool zeros = std::all_of(table.begin(), table.end(), [](std::int32_t p) { return p == 0; });
    // A table counts only when it is not all zeros and its entry at the column count is 1000; e.g.
    // for 4 columns table[4] must be 1000. A column count outside 0 to 9 always fails.
    return !zeros && columns >= 0 && columns < 10 && table[static_cast<std::size_t>(columns)] == 1000;
}

namespace {

// Eight hexadecimal digits per value; an incomplete group at the end is left out.
std::vector<std::int32_t> HexToInts(std::string_view text)
{
    // E.g. a text of 20 digits gives two values; the last four digits are dropped, and a text
    // shorter than 8 gives none.
    std::vector<std::int32_t> values;
    for (std::size_t at = 0; at + 8 <= text.size(); at += 8)
        values.push_back(static_cast<std::int32_t>(CDualArchive::ParseHex(text.substr(at, 8))));
    return values;
}

// The value of the file's identifier text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional,
// digits of either case); false for any other text.
bool GuidDepuisTexte(std::string_view text, GuidValue& value)
{
    // A 38-character text loses its braces. After that, exactly 36 characters are needed, with
    // dashes at positions 8, 13, 18 and 23 and hex digits everywhere else.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return false;
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (text[i] == '-')) return false;
        if (dash) continue;
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
        digits.push_back(text[i]);
    }
    const std::string_view d(digits);
    GuidFields f;
    // The 32 digits split as 8 for data1, 4 each for data2 and data3, then two digits for each
    // byte of data4 starting at digit 16.
    f.data1 = CDualArchive::ParseHex(d.substr(0, 8));
    f.data2 = static_cast<std::uint16_t>(CDualArchive::ParseHex(d.substr(8, 4)));
    f.data3 = static_cast<std::uint16_t>(CDualArchive::ParseHex(d.substr(12, 4)));
    for (std::size_t i = 0; i < f.data4.size(); ++i)
        f.data4[i] = static_cast<std::uint8_t>(CDualArchive::ParseHex(d.substr(16 + 2 * i, 2)));
    value = GuidFromFields(f);
    return true;
}

// A colour word of the document (0x00BBGGRR).
void Couleur(ReglagesIo& io, CVedrinDoc& doc, int slot)
{
    // The colour slot is read or written in place as a DWORD.
    io.Dword(doc.Couleurs().slots[static_cast<std::size_t>(slot)]);
}

// The same-widths, colours or options switches of the page set-up records of the blocks 0 to 19.
void MisesEnPage(ReglagesIo& io, CVedrinDoc& doc, void (PresentationLayout::*serialize)(CDualArchive&))
{
    // The page set-up records go through a binary CDualArchive over the same archive, so their
    // bytes sit inline in the settings stream.
    CDualArchive dual;
    dual.Init(io.Archive(), CDualArchive::kBinary);
    auto& layouts = doc.Blocs().fichier.misesEnPage;
    // All 20 records are serialised with the same member function, so the block holds one field of
    // each record, in record order.
    for (std::size_t i = 0; i < 20; ++i) (layouts[i].*serialize)(dual);
}

// What the reader does with the values of block 38 once they are all read.
void RepareBloc38(CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    // A year of 0 becomes 2000 and any year above 2200 becomes 2001. The test is unsigned, so a
    // negative year also counts as above 2200.
    const auto annee = static_cast<std::uint32_t>(r.tva.anneeDefinition);
    if (annee == 0) r.tva.anneeDefinition = 2000;
    else if (annee > 2200) r.tva.anneeDefinition = 2001;
    auto& couleurs = doc.Couleurs().slots;
    // When slot 5 reads as 0, slot 6 gets default 5 and slot 5 gets default 6.
    if (couleurs[5] == 0) {
        couleurs[6] = CVedrinDoc::GetCouleurDefaut(5);
        couleurs[5] = CVedrinDoc::GetCouleurDefaut(6);
    }
    for (int slot : {8, 9, 10})
        if (couleurs[static_cast<std::size_t>(slot)] == 0)
            couleurs[static_cast<std::size_t>(slot)] = CVedrinDoc::GetCouleurDefaut(slot);
    // The level counts are capped at kNiveauxMax. An interest rate of 0 becomes 1.0 and 0 interest
    // days become 360.
    r.nmc.niveauxTaches = std::min(r.nmc.niveauxTaches, ReglagesNMC::kNiveauxMax);
    r.nmc.niveauxBilan = std::min(r.nmc.niveauxBilan, ReglagesNMC::kNiveauxMax);
    if (r.interets.taux == 0.0) r.interets.taux = 1.0;
    if (r.interets.jours == 0) r.interets.jours = 360;
}

}  // namespace

void SerializeMisesEnPageOptions(ReglagesIo& io, CVedrinDoc& doc)
{
    MisesEnPage(io, doc, &PresentationLayout::SerializeOptions);
}

void RunBloc37(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    // Only the storing side builds the hex text; when loading, the text starts empty and is parsed
    // after the read.
    std::string hex = io.Loading() ? std::string() : vizui::IntsToHex(r.pres.listeEntiers);
    io.Text(hex);
    if (io.Loading()) r.pres.listeEntiers = HexToInts(hex);
    io.Text(r.nouvelleAnnee.texteSoldeOuverture);
    io.Text(r.pres.titre);
    Couleur(io, doc, 4);
    // The mode goes through GetExtraitMode and SetExtraitMode, so when loading it is set only
    // after the DWORD is read.
    std::int32_t mode = doc.GetExtraitMode();
    io.Dword(mode);
    if (io.Loading()) doc.SetExtraitMode(mode);
    // The first two municipal task options; block 38 carries the next two.
    io.Dwords(r.nmc.taches, 0, 2);
    io.Dword(r.nmc.bilan[0]);
    // Column counts of the three tables; a loaded table that fails ColonnesValides is dropped and
    // the document keeps its own table.
    static constexpr int kColonnes[3] = {4, 6, 4};
    for (std::size_t t = 0; t < 3; ++t) {
        // The work is done on a copy, so an invalid table that is read never overwrites the
        // current one.
        std::array<std::int32_t, 10> table = r.pres.colonnes[t];
        for (std::int32_t& position : table) io.Word(position);
        if (io.Loading() && ColonnesValides(table, kColonnes[t])) r.pres.colonnes[t] = table;
    }
}

void RunBloc38(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    // The trailing numbers count the block's values, 98 in all; fields that share one number are
    // written one after another.
    io.Dwords(r.nmc.taches, 2, 2);                        // 1, 2
    io.Dword(r.defGen.v[0]);                              // 3
    io.Float(r.conserves.flottant);                       // 4
    io.Float(r.tva.controleTaux);                         // 5
    io.Word(r.tva.v[0]);                                  // 6, 7
    io.Word(r.tva.v[1]);
    io.Word(r.tva.v[2]);                                  // 8
    io.WordInv(r.tva.v[3]);                               // 9
    io.Dword(r.tva.anneeDefinition);                      // 10
    Couleur(io, doc, 5);                                  // 11, 12
    Couleur(io, doc, 6);
    io.Dword(r.defGen.v[1]);                              // 13
    io.Dword(r.conserves.anciennes[0]);                   // 14
    io.DwordInv(r.conserves.anciennes[1]);                // 15
    io.WordMoins1(r.nmc.niveauxTaches);                   // 16
    io.WordMoins1(r.nmc.niveauxBilan);                    // 17
    io.Dword(r.defGen.contrepartieMultiple);              // 18
    io.WordMoins1(r.budget.nombre);                       // 19
    io.WordMoins1(r.pres.nombreVue);                      // 20
    // Fixed values are written as given, and read and ignored.
    io.Fixe32(0);                                         // 21
    io.Dword(r.pres.v[0]);                                // 22
    io.Dword(r.nmc.taches[4]);                            // 23
    io.Dword(r.defGen.v[2]);                              // 24
    io.Dword(r.imports.v[0]);                             // 25
    io.Dword(r.defGen.v[3]);                              // 26
    io.DwordInv(r.defGen.v[4]);                           // 27
    io.Dword(r.conserves.anciennes[2]);                   // 28
    io.Dword(r.defGen.v[5]);                              // 29 automatic document numbers
    io.Dword(r.conserves.anciennes[3]);                   // 30
    io.Double(r.interets.taux);                           // 31
    io.Dword(r.interets.jours);                           // 32
    io.Dword(r.interets.debut);                           // 33, 34
    io.Dword(r.interets.fin);
    // The fiduciary boundary day, then the state and identifier of the chart's fiduciary link,
    // then its send and return days.
    io.Dword(doc.Pellon().frontiere);                     // 35 to 39 the fiduciary link
    io.Dword(doc.ChartState().fiduciaire.etat);
    io.Dword(doc.ChartState().fiduciaire.identifiant);
    io.Dword(r.fiduciaire.dateEnvoi);
    io.Dword(r.fiduciaire.dateRetour);
    io.Dwords(r.conserves.v, 0, 2);                       // 40, 41
    io.Dword(r.conserves.anciennes[4]);                   // 42
    io.Word(r.analytique.v[0]);                           // 43
    io.Dwords(r.analytique.v, 1, 2);                      // 44, 45
    io.Dword(r.fichier.v[0]);                             // 46
    io.Dword(r.commandes.v[0]);                           // 47
    io.Dwords(r.analytique.v, 3, 2);                      // 48, 49
    io.Dwords(r.defGen.v, 6, 3);                          // 50 to 52
    io.Dwords(r.analytique.v, 5, 4);                      // 53 to 56
    // 57 and 61: formats before the budget extension know fewer choices and get 0 for the others.
    std::int32_t type = r.budget.type;
    // Below version 91 a budget type above 3 is saved as 0; loading takes any value as read.
    if (!io.Loading() && io.Version() < 91 && type > 3) type = 0;
    io.Dword(type);
    if (io.Loading()) r.budget.type = type;
    io.Dword(r.budget.v[0]);                              // 58
    io.Dword(r.pres.v[1]);                                // 59
    io.Dword(r.analytique.v[9]);                          // 60
    std::int32_t choix = r.analytique.choix;
    // Below version 91 a choice above 5 is saved as 0; on loading, a value outside 0 to kChoixMax
    // becomes 0.
    if (!io.Loading() && io.Version() < 91 && choix > 5) choix = 0;
    io.Dword(choix);
    if (io.Loading()) r.analytique.choix = choix < 0 || choix > ReglagesAnalytique::kChoixMax ? 0 : choix;
    io.Dword(r.conserves.v[2]);                           // 62
    io.Double(r.interets.tauxNegatif);                    // 63
    io.Dword(r.budget.v[1]);                              // 64
    io.Dword(r.pres.v[2]);                                // 65
    io.Dword(r.defGen.optionExtraColumns);                // 66
    io.Dword(r.conserves.v[3]);                           // 67
    io.Dword(r.defGen.v[9]);                              // 68
    io.Dword(r.conserves.v[4]);                           // 69
    io.Dword(r.defGen.v[10]);                             // 70, reset once read
    // The value is read to keep the stream in step, but after loading it always starts at 0.
    if (io.Loading()) r.defGen.v[10] = 0;
    io.Dword(r.imports.v[1]);                             // 71
    GuidValue guid;                                       // 72
    guid.words = r.fichier.guid;
    // A file saved for the first time has its identifier only as the text made before block 10.
    if (!io.Loading() && guid.IsNull()) GuidDepuisTexte(doc.Blocs().textes.guid, guid);
    // On loading, Serialize overwrites guid with what was read; on storing, a guid still null
    // after the text fallback is written as null.
    guid.Serialize(io.Archive());
    // Also runs on storing, so an identifier taken from the text stays in the settings after the
    // save.
    r.fichier.guid = guid.words;
    io.Fixe32(0);                                         // 73
    io.Dwords(r.pres.v, 3, 2);                            // 74, 75
    io.DwordInv(r.pres.v[5]);                             // 76, 77
    io.DwordInv(r.pres.v[6]);
    io.Dwords(r.pres.v, 7, 2);                            // 78, 79
    io.Fixe16(1);                                         // 80
    io.Dword(r.fichier.v[1]);                             // 81
    io.Dword(r.imports.v[2]);                             // 82
    io.Dword(r.defGen.avertitSansPeriode);                // 83
    // Three more inverted switches, pres.v[9] to pres.v[11].
    for (std::size_t i = 9; i < 12; ++i) io.DwordInv(r.pres.v[i]);  // 84 to 86
    io.Dwords(r.fichier.v, 2, 3);                         // 87 to 89
    // The switch is inverted only in municipal mode. The reader takes the mode from its ReadState
    // and the writer from the program mode, so the value comes back unchanged only when both
    // agree.
    if (io.Municipal()) io.DwordInv(r.fichier.interrupteurNMC);  // 90
    else io.Dword(r.fichier.interrupteurNMC);
    io.Dword(r.defGen.v[11]);                             // 91
    io.Dwords(r.pres.v, 12, 2);                           // 92, 93
    io.Dwords(r.commandes.v, 1, 2);                       // 94, 95
    // Colour slots 8 to 10 close the block; RepareBloc38 gives any of them that reads as 0 its
    // default colour.
    for (int slot : {8, 9, 10}) Couleur(io, doc, slot);   // 96 to 98
    // The repairs run only after all 98 values are read and look at several of them at once.
    if (io.Loading()) RepareBloc38(doc);
}

void RunBloc39(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    // Block 39 interleaves its values: the first switch byte of all 20 page set-ups, two DWORDs,
    // the second switch byte of all 20, then a WORD.
    MisesEnPage(io, doc, &PresentationLayout::SerializeByte1);
    io.Dwords(r.pres.v, 14, 2);
    MisesEnPage(io, doc, &PresentationLayout::SerializeByte2);
    io.Word(r.pres.v[16]);
    // Both typing-assistance switches are stored inverted.
    io.DwordInv(doc.Etat().intelliSense[0]);
    io.DwordInv(doc.Etat().intelliSense[1]);
    io.Dword(r.conserves.v[5]);
    io.Dword(r.fichier.v[5]);
    io.Dword(r.tva.v[4]);
    io.Dword(r.tva.marqueFormCodes);
    io.Dword(r.tva.v[5]);
    io.Dword(r.tva.v[6]);
    io.Dword(r.tva.jeuTaux);
    io.Dword(r.conserves.v[6]);
    for (std::size_t i = 7; i < 9; ++i) {  // a 0 read leaves the document's value
        std::int32_t value = r.tva.v[i];
        io.Dword(value);
        // When storing, the value is written as it is; the test matters only when loading.
        if (value != 0) r.tva.v[i] = value;
    }
    // The number of definitions minus 1; none is written as 0 too, and 0xFFFF counts as 0.
    std::int32_t moins1 = std::max(r.tva.nombreDefinitions - 1, 0);
    io.Word(moins1);
    // E.g. WORD 3 gives 4 definitions; WORD 0 and WORD 0xFFFF both give 1.
    if (io.Loading()) r.tva.nombreDefinitions = (moins1 == 0xFFFF ? 0 : moins1) + 1;
}

void RunBloc40(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    // The trailing numbers count the block's 22 values, mostly WORDs and BYTEs.
    io.Word(r.tva.definitionCourante);                    // 1
    io.Word(r.tva.v[9]);                                  // 2
    io.Word(r.commandes.v[3]);                            // 3
    io.Word(r.pres.v[17]);                                // 4
    io.Word(r.budget.v[2]);                               // 5 to 7
    io.Word(r.budget.v[3]);
    io.Word(r.budget.v[4]);
    io.Word(r.conserves.v[7]);                            // 8
    io.WordInv(r.analytique.v[10]);                       // 9
    io.Word(r.defGen.optionTextFields);                   // 10
    io.Byte(r.pres.v[18]);                                // 11
    io.Word(r.pres.v[19]);                                // 12
    io.ByteInv(r.pres.v[20]);                             // 13, 14
    io.ByteInv(r.pres.v[21]);
    // Five BYTEs, pres.v[22] to pres.v[26], in order.
    io.Bytes(r.pres.v, 22, 5);                            // 15 to 19
    io.ByteInv(r.tva.v[10]);                              // 20
    io.Byte(r.fichier.v[6]);                              // 21
    // Written as 1 on every save; on loading, the byte read becomes the general marker.
    std::int32_t marqueur = 1;                            // 22
    io.Byte(marqueur);
    if (io.Loading()) r.fichier.marqueurGeneral = marqueur;
}

// The run of a block number; other numbers have none.
void RunBloc(ReglagesIo& io, int block, CVedrinDoc& doc)
{
    // Block 44 and any number outside 37 to 45 run nothing, so reading or writing them moves no
    // bytes.
    switch (block) {
    case 37: RunBloc37(io, doc); break;
    case 38: RunBloc38(io, doc); break;
    case 39: RunBloc39(io, doc); break;
    case 40: RunBloc40(io, doc); break;
    case 41: RunBloc41(io, doc); break;
    case 42: RunBloc42(io, doc); break;
    case 43: RunBloc43(io, doc); break;
    case 45: RunBloc45(io, doc); break;
    default: break;
    }
}

}  // namespace detail

void WriteSettingsBlock(plat::Archive& ar, int block, CVedrinDoc& doc, std::uint16_t version, bool)
{
    // Municipal mode is taken from the current program mode when storing.
    detail::ReglagesIo io(ar, version, vizadu::IsNMC());
    detail::RunBloc(io, block, doc);
}

void ReadSettingsBlock(plat::Archive& ar, int block, CVedrinDoc& doc, ReadState& state)
{
    // For format version 74 or below nothing is read, and the document keeps its current settings.
    if (state.version <= 74) return;
    detail::ReglagesIo io(ar, state.version, state.municipal);
    detail::RunBloc(io, block, doc);
}

}  // namespace fileformat
