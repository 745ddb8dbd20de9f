// Writes the seed files of the reader's corpus into the folder given: books of a few accounts and
// entries in three format versions, without body blocks.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/base/archive.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/accounting_writer.h"

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder; anything else prints usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    // Two accounts, so every entry below has both a debit and a credit side.
    for (const char* number : {"1000", "3000"}) {
        Compte a;
        a.Clear();
        a.SetNumero(number);
        a.SetTitreToutesLangues("Compte");
        a.category = kCatActif;
        a.order = 1;
        int position = -1;
        vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false);
    }
    // Three entries from 1000 to 3000, with amounts 100, 200 and 300 for i = 0, 1, 2 and dates
    // 20000 to 20002.
    for (int i = 0; i < 3; ++i) {
        Ecriture e;
        e.Clear();
        e.date = 20000 + i;
        e.SetCompteDebit("1000");
        e.SetCompteCredit("3000");
        e.amount = 100 * (i + 1);
        e.SetLibelle("Ecriture");
        e.journal = kJournalDefaut;
        e.quantity = kQuantiteAucune;
        int position = -1;
        vedrin_ecriture_ajoute(core, nullptr, &position, &e);
    }
    // The same books are written in each of the three versions, one file each, e.g. books_88.bin.
    for (std::uint16_t version : {74, 88, 102}) {
        fileformat::VersionState versions;
        versions.saveAsVersionNumber = version;
        fileformat::SaveInput input;
        input.header.journalLines = {"1:Caisse"};
        plat::MemFile file;
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        fileformat::WriteToArchive(ar, core, versions, input);
        // Closed before the bytes are copied out, so the file holds everything the archive wrote.
        ar.Close();
        std::ofstream out(std::string(argv[1]) + "/books_" + std::to_string(version) + ".bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.Bytes().data()), static_cast<std::streamsize>(file.Bytes().size()));
    }
    // The core is freed only after all three versions are written from it.
    vedrin_vizadu_detruit(core);
    return 0;
}
