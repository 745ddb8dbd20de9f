// A private folder for one test (removed afterwards), the program's generated models, and answers
// of the wizard for a model.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/lifecycle/newfile/new_file.h"
#include "vizadu/lifecycle/newfile/vizadu_modele.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"

namespace newfiletest {

using docfiletest::Day;

inline const CTVACode* Code(CVedrinDoc& doc, const std::string& name)
{
    const int id = doc.Listes().codesTVA.FindIdByName(name.c_str());
    return id > 0 ? dynamic_cast<const CTVACode*>(doc.Listes().codesTVA.GetById(static_cast<std::uint16_t>(id))) : nullptr;
}

inline bool Active(CVedrinDoc& doc, const std::string& name)
{
    const CTVACode* code = Code(doc, name);
    return code != nullptr && (code->flags & CTVACode::kDesactive) == 0;
}

class NewFileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vedrin-newfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }

    // The answers the wizard gives for a model of the generated models, as its chart page reads them.
    newfile::ReponsesNouveauFichier Answers(const std::string& modelFile, int language = 0)
    {
        newfile::ReponsesNouveauFichier a;
        for (const auto& model : newfile::ListeModeles(VEDRIN_MODELS_DIR))
            if (model->m_nomFichier == modelFile) a = newfile::ReponsesDuModele(*model);
        EXPECT_FALSE(a.modeleFichier.empty()) << modelFile;
        a.titre = "Atelier Dupont";
        a.debut = Day(2026, 1, 1);
        a.fin = Day(2026, 12, 31);
        a.langue = language;
        a.nomFichier = "Atelier Dupont 2026";
        a.dossier = dir_.string();
        return a;
    }

    std::filesystem::path dir_;
};

}  // namespace newfiletest
