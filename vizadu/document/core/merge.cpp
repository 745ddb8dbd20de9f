// Checks of the member files of a merge before the merge runs.
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

constexpr int kIdOk = 1;   // the warning dialog ended with OK

}  // namespace

// A name counts as full with a colon at index 1, a leading double backslash or a leading '/'.
// Otherwise it is resolved against the parent's folder: "b" with parent "C:\d\a" gives "C:\d\b". A
// parent path without a separator leaves the name as it is.
std::string ResolveFusionPath(const std::string& name, const std::string& parentPath)
{
    const bool full = (name.size() > 1 && name[1] == ':') || name.rfind("\\\\", 0) == 0 ||
                      (!name.empty() && name[0] == '/');
    if (full) return name;
    const std::size_t cut = parentPath.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string() : parentPath.substr(0, cut + 1);
    return folder.empty() ? name : folder + name;
}

std::vector<FusionEtat> CVedrinDoc::FindFusionProblems() const
{
    std::vector<FusionEtat> problems;
    // Each member yields at most one problem, tested in the order missing, locked, read-only.
    for (CIDObject* record : m_listes.fusions) {
        const std::string path = ResolveFusionPath(record->GetName(), m_path);
        const std::filesystem::path file = plat::PathFromAnsi(path);
        std::error_code error;
        // Only a member that is not there is missing; one that another user holds or that may not be
        // written is still a member and is reported as such.
        if (!std::filesystem::exists(file, error)) {
            problems.push_back({record->GetName(), path, FusionEtat::kManquant});
        } else if (plat::IsFileLocked(file)) {
            problems.push_back({record->GetName(), path, FusionEtat::kVerrouille});
        } else if ((std::filesystem::status(file, error).permissions() & std::filesystem::perms::owner_write) ==
                   std::filesystem::perms::none) {
            problems.push_back({record->GetName(), path, FusionEtat::kLectureSeule});
        }
    }
    return problems;
}

int CVedrinDoc::CheckFusionFiles(const std::function<bool(const std::vector<FusionEtat>&)>& removeMissing)
{
    const std::vector<FusionEtat> problems = FindFusionProblems();
    // Without problems the callback is never called.
    if (problems.empty()) return 1;
    // When the callback declines, 0 is returned and the list is unchanged.
    if (!removeMissing(problems)) return 0;
    for (const FusionEtat& problem : problems) {
        // Only missing members leave the list; locked and read-only ones stay.
        if (problem.etat != FusionEtat::kManquant) continue;
        for (CIDObject* record : m_listes.fusions) {
            // Members are matched by name and only the first match is removed; the loop stops
            // there rather than go on over a list it has just changed.
            if (record->GetName() == problem.nom) {
                record->RemoveFromList(m_listes.fusions);
                break;
            }
        }
    }
    return 1;
}

std::string CVedrinDoc::GetColonneTitre(const CPeriode& set, int column) const
{
    const std::string& name = set.GetNomPeriode(column);
    if (!name.empty()) return name;
    // Without a name the column shows its first and last day, both without the year.
    auto withoutYear = [this](std::int32_t day) {
        std::string text = FormatDate(day);
        const std::size_t dot = text.rfind('.');
        // The text is cut at its last '.', so a text a.b.c becomes a.b.
        return dot == std::string::npos ? text : text.substr(0, dot);
    };
    // The last column ends on the set's end; any other column ends the day before the next
    // column's first day.
    const bool last = column + 1 >= set.count || column + 1 >= CPeriode::kPeriodes;
    const std::int32_t end = last ? set.GetFin() : set.bounds[static_cast<std::size_t>(column + 1)] - 1;
    return withoutYear(set.bounds[static_cast<std::size_t>(column)]) + "-" + withoutYear(end);
}

int CVedrinDoc::CheckFusionParent(bool ouvertureMembres, const std::function<bool()>& supprimeListe,
                                  const std::function<int(const std::string&, bool&)>& avertit)
{
    // The parent path is a fixed buffer: strnlen stops at the first zero or at the buffer's end.
    const std::string parent(m_fusion.parentPath.data(), strnlen(m_fusion.parentPath.data(), m_fusion.parentPath.size()));
    // Nothing is asked, and 0 is returned, while members are opened, during a merge read or
    // without a parent.
    if (ouvertureMembres || m_etat.lectureFusion != 0 || parent.empty()) return 0;
    if (m_listes.fusions.GetCount() > 0 && supprimeListe()) {
        m_listes.fusions.DeleteAll();
        if (m_core != nullptr) {
            const int n = vedrin_liste_nombre(&m_core->ecritures);
            for (int i = 0; i < n; ++i) {
                Ecriture* e = nullptr;
                // Pre-entered entries keep their origin, and entries that cannot be fetched are
                // skipped.
                if (GetEcritureAt(m_core, i, &e) == 0 && e != nullptr && !e->IsPresaisie())
                    e->origin.clear();
            }
        }
        m_etat.fusionNettoyee = 1;
    }
    bool quitte = false;
    const int result = avertit(parent, quitte);
    // Only OK with quitte detaches the file; any other answer leaves it read-only. The dialog's
    // result is returned either way.
    if (result == kIdOk && quitte) {
        m_fusion.merged = 0;
        m_etat.fusionDetachee = 1;
    } else {
        m_etat.readOnly = 1;   // a file that belongs to a parent is only read
    }
    return result;
}
