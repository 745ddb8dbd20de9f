/*
 * Checks that GetFileProps copies the file's two property words, its property texts, its three
 * timestamps and its path into the result. It also checks that the fiduciary state text is filled
 * even on a fresh document, while the fiduciary date stays empty until the document has a boundary
 * day. From then on the date is that day formatted by the document's own FormatDate.
 */
#include <gtest/gtest.h>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/file_props.h"
#include "vizadu/res/res.h"

namespace {

TEST(FileProps, ShowsWhatTheFileCarriesInItsOwnPlaces)
{
    vizadu::res::InstallProgramResources();
    CVedrinDoc doc;
    doc.Blocs().fichier.proprietesMots = {3, 4};
    doc.Blocs().fichier.proprietesTextes = {"auteur", "sujet", "note"};
    doc.Fichier().creation = 100;
    doc.Fichier().modifEcritures = 200;
    doc.Fichier().modifPlan = 300;
    doc.SetPathName("/data/compta.vdq");
    const auto none = fileformat::GetFileProps(doc);
    EXPECT_EQ(none.mots, (std::array<std::uint16_t, 2>{3, 4}));
    EXPECT_EQ(none.textes[2], "note");
    EXPECT_EQ(none.creation, 100);
    EXPECT_EQ(none.modifEcritures, 200);
    EXPECT_EQ(none.modifPlan, 300);
    EXPECT_EQ(none.chemin, "/data/compta.vdq");
    EXPECT_FALSE(none.etatFiduciaire.empty());
    EXPECT_TRUE(none.dateFiduciaire.empty()) << "no boundary day";

    // Only the boundary day changes here, so a non-empty date afterwards can come from it alone.
    doc.Pellon().frontiere = 45382;
    EXPECT_EQ(fileformat::GetFileProps(doc).dateFiduciaire, doc.FormatDate(45382));
    EXPECT_FALSE(fileformat::GetFileProps(doc).dateFiduciaire.empty());
}

}  // namespace
