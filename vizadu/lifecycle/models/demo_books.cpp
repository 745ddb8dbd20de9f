// vedrin_demo_books <models folder> <output folder>: makes the demo books, a new accounting file of
// the current year made from the French model with its example entries, as the new-file wizard would
// make it, so that a first start shows a real journal. An existing demo file is left as it is (the
// user may have worked in it). Exit code 0 when the file is there, 1 otherwise.
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/lifecycle/newfile/new_file.h"
#include "vizadu/lifecycle/newfile/vizadu_modele.h"
#include "vizadu/text/date_text.h"

namespace {

constexpr const char* kModel = "FRA-PME_20.vdq";
constexpr const char* kName = "Demo";

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vedrin_demo_books <models folder> <output folder>\n");
        return 1;
    }
    const std::string target = newfile::CheminNouveauFichier(argv[2], kName);
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        std::printf("%s\n", target.c_str());
        return 0;
    }
    std::filesystem::create_directories(argv[2], error);
    newfile::ReponsesNouveauFichier answers;
    for (const auto& model : newfile::ListeModeles(argv[1]))
        if (model->m_nomFichier == kModel) answers = newfile::ReponsesDuModele(*model);
    if (answers.modeleFichier.empty()) {
        std::fprintf(stderr, "vedrin_demo_books: no model %s in %s\n", kModel, argv[1]);
        return 1;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    vizui::DayNumber first = 0, last = 0;
    vizui::DateToDay(local.tm_year + 1900, 1, 1, first);
    vizui::DateToDay(local.tm_year + 1900, 12, 31, last);
    answers.titre = "Entreprise de d\xE9monstration SA";
    answers.debut = first;
    answers.fin = last;
    answers.tauxReduit = 1;
    answers.exemples = true;
    answers.nomFichier = kName;
    answers.dossier = argv[2];
    CVedrinDoc doc;
    const newfile::ResultatCreation result = newfile::CreeDepuisModele(doc, argv[1], answers, [](const std::string& text) {
        std::fprintf(stderr, "vedrin_demo_books: %s\n", text.c_str());
    });
    if (!result.cree) {
        std::fprintf(stderr, "vedrin_demo_books: %s not written (%d)\n", target.c_str(), result.erreur);
        return 1;
    }
    std::printf("%s\n", result.chemin.c_str());
    return 0;
}
