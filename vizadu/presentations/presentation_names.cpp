/*
 * Maps presentation kinds to display names and main-window commands through one of two fixed
 * tables, chosen by the municipal mode. The presentation choosers build their list items from the
 * same table. Names come from resource strings cut at their first line break. The cost-centre text
 * looks the code up in the document's centre list and treats manual distributions separately.
 */
#include "vizadu/presentations/presentation_names.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr const char* kTableauxExternes = "<Tableaux MCH2 externes>";

const std::vector<PresentationNom>& NomsNormaux()
{
    // The table is a function-local static, built once on first use. Two kinds may share one
    // string and command, and the row order is the list order that FillPresentationList uses.
    static const std::vector<PresentationNom> table = {
        {0, 40000, 32768}, {1, 40001, 32769}, {24, 40123, 32908}, {14, 40123, 32908},
        {18, 40145, 32908}, {2, 40002, 32770}, {3, 40153, 32771}, {4, 40018, 32772},
        {5, 40007, 32773}, {9, 40008, 32852}, {10, 40009, 32883}, {12, 40017, 32895},
        {13, 40019, 32896}, {16, 40125, 32910}, {17, 40131, 32939}, {23, 40162, 33071},
    };
    return table;
}

const std::vector<PresentationNom>& NomsMunicipaux()
{
    static const std::vector<PresentationNom> table = {
        {0, 40000, 32768}, {1, 40001, 32769}, {24, 40123, 32908}, {2, 40002, 32770},
        {3, 40153, 32771}, {6, 40103, 32772}, {7, 40115, 32772}, {8, 40116, 32772},
        {10, 40009, 32883}, {12, 40017, 32895}, {13, 40019, 32896}, {17, 40131, 32939},
    };
    return table;
}

// The string's first line, when its line break is not its first character.
std::string NomsPremiereLigne(int id)
{
    std::string text = rc::LoadString(id);
    const std::size_t cut = text.find('\n');
    // A string with no line break, or one that starts with a line break, is kept whole.
    if (cut != std::string::npos && cut > 0) text.resize(cut);
    return text;
}

}  // namespace

const std::vector<PresentationNom>& PresentationTable()
{
    // The mode is read at each call, so a change of mode switches tables for later calls.
    return vizadu::IsNMC() ? NomsMunicipaux() : NomsNormaux();
}

std::string GetPresentationNom(int kind, int* command)
{
    // The first row of the kind wins.
    for (const PresentationNom& row : PresentationTable()) {
        if (row.kind != kind) continue;
        if (command) *command = row.command;
        return NomsPremiereLigne(row.stringId);
    }
    if (command) *command = 0;
    return {};
}

std::vector<PresentationItem> FillPresentationList(const CVedrinDoc& doc, const std::string& first,
                                                   const std::string& second, bool externalTables, int& selected)
{
    std::vector<PresentationItem> items;
    for (const PresentationNom& row : PresentationTable()) items.push_back({NomsPremiereLigne(row.stringId), row.kind});
    if (!first.empty()) items.insert(items.begin(), {first, -1});
    // The second text goes in at position 1. If the first text is empty, it therefore lands after
    // the table's first item.
    if (!second.empty()) items.insert(items.begin() + 1, {second, -2});
    if (vizadu::IsNMC() && externalTables) items.push_back({kTableauxExternes, -3});
    int shown = doc.GetPresentationKind();
    // Kinds 11 and 24 are matched against the items of kinds 12 and 14. selected stays 0 when
    // nothing matches.
    if (shown == 11) shown = 12;
    if (shown == 24) shown = 14;
    selected = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].data == shown) {
            selected = static_cast<int>(i);
            break;
        }
    }
    return items;
}

std::string GetCentreTexte(CVedrinDoc& doc, std::uint16_t code, bool shortForm)
{
    // Code 0 gives an empty text without any lookup.
    if (code == 0) return {};
    // A code that is not found, or whose record is not a cost centre, falls through to the name
    // lookup.
    const auto* centre = dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetById(code));
    if (centre != nullptr && centre->manuel != 0) {
        if (shortForm) return rc::LoadString(IDS_MANUAL_SUFFIX);
        return plat::FormatC("(Manuel,%d)", static_cast<int>(centre->GetRepartitionCount()));
    }
    return GetCentreNom(doc, code);
}

}  // namespace pres
