// Entry templates: the stored record read back field by field (the focus rule of older formats, the
// quantity-given word, the complemented date), the list's reading (duplicate codes dropped, taken ids
// moved to a free slot), the copy for "Copier", the list look-ups and the renames.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/archive.h"
#include "vizadu/document/templates/entry_template.h"

namespace {

// Gives the bytes that a store pass leaves in a memory file, taken after the archive is closed;
// ReadFrom plays such bytes back through a load pass.
std::vector<std::uint8_t> Written(const std::function<void(plat::Archive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    write(ar);
    ar.Close();
    return file.Bytes();
}

void ReadFrom(const std::vector<std::uint8_t>& bytes, const std::function<void(plat::Archive&)>& read)
{
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    read(ar);
}

// Inserts a template with the given code and shortcut (-1 for none), reports a failed insert with
// the code, and returns the object the list holds, so a test can change it in place.
CEcritTemplate* Add(CIDObList& list, const char* code, std::int16_t shortcut = -1)
{
    auto m = std::make_unique<CEcritTemplate>();
    m->SetName(code);
    m->m_raccourci = shortcut;
    EXPECT_EQ(InsertTemplate(list, *m), CIDObject::kInserted) << code;
    // release() keeps the unique_ptr from deleting the inserted object when it goes out of scope.
    return m.release();
}

// Every field gets a distinct non-default value, so a field read into the wrong place, or swapped
// halves of a 64-bit value, shows as a mismatch.
CEcritTemplate Full()
{
    CEcritTemplate m;
    m.SetName("LOY");
    m.m_reserve = "r";
    m.m_debit = "6000";
    m.m_credit = "1020";
    m.m_piece = "P1";
    m.m_libelle = "Loyer @ mars";
    m.m_montant = 125000;
    // Negative and wider than 32 bits, so the check covers both halves and the sign.
    m.m_montantme = -0x123456789LL;
    m.m_compterabais = "4900";
    m.m_texterabais = "Escompte";
    m.m_codetva = "^";
    m.m_centre = "ADM";
    m.m_periode = 4;
    m.m_quantite = 0x100000002LL;
    // Without this the quantity reads back as kQuantiteAucune, as the focus test shows.
    m.m_quantitedonnee = 1;
    m.m_typetva = 3;
    m.m_senstva = 1;
    m.m_paiement = 2;
    m.m_brut = 1;
    m.m_reservesTextes = {"a", "b", "c", "d", "e"};
    m.m_reserveMot = 7;
    m.m_reservesMots = {8, 9};
    m.m_date = CEcritTemplate::kSansDate;
    // Focus 9 survives only from version 85 on, which is why the record is written with version
    // 102.
    m.m_focus = 9;
    m.m_raccourci = 3;
    return m;
}

TEST(EntryTemplate, RecordReadsBackWhatWasWritten)
{
    CEcritTemplate out = Full();
    const auto bytes = Written([&](plat::Archive& ar) { out.Serialize(ar, 102); });
    CEcritTemplate in;
    ReadFrom(bytes, [&](plat::Archive& ar) { in.Serialize(ar, 0); });
    EXPECT_EQ(in.GetName(), "LOY");
    EXPECT_EQ(in.m_reserve, "r");
    EXPECT_EQ(in.m_libelle, "Loyer @ mars");
    EXPECT_EQ(in.m_montant, 125000);
    EXPECT_EQ(in.m_montantme, -0x123456789LL);
    EXPECT_EQ(in.m_compterabais, "4900");
    EXPECT_EQ(in.m_texterabais, "Escompte");
    EXPECT_EQ(in.m_codetva, "^");
    EXPECT_EQ(in.m_centre, "ADM");
    EXPECT_EQ(in.m_periode, 4);
    EXPECT_EQ(in.m_quantite, 0x100000002LL);
    EXPECT_EQ(in.m_typetva, 3);
    EXPECT_EQ(in.m_senstva, 1);
    EXPECT_EQ(in.m_paiement, 2);
    EXPECT_EQ(in.m_brut, 1);
    EXPECT_EQ(in.m_reservesTextes[4], "e");
    EXPECT_EQ(in.m_reserveMot, 7);
    EXPECT_EQ(in.m_reservesMots[1], 9u);
    EXPECT_EQ(in.m_date, CEcritTemplate::kSansDate);
    EXPECT_EQ(in.m_focus, 9);
    EXPECT_EQ(in.m_raccourci, 3);
}

TEST(EntryTemplate, StoredWordsFollowTheFileLayout)
{
    CEcritTemplate m;
    m.SetName("A");
    m.m_montant = 0x0000000100000002LL;
    m.m_quantite = 0x0000000300000004LL;
    m.m_quantitedonnee = 1;
    m.m_date = CEcritTemplate::kDateDuJour;
    // The amount is 1 in its high half and 2 in its low half, and the quantity is 3 high and 4
    // low, so each byte checked below shows which half comes first.
    const auto b = Written([&](plat::Archive& ar) { m.Serialize(ar, 102); });
    // id, "A", five empty texts; then the amount high half first.
    const std::size_t amount = 2 + 2 + 5;
    // The 2, 2 and 5 are the byte sizes of the id, of "A" and of the five empty texts, so the
    // amount starts at byte 9: the high half's 1 comes first and the low half's 2 four bytes
    // later.
    EXPECT_EQ(b[amount], 1);
    EXPECT_EQ(b[amount + 4], 2);
    // The date word is the last: 1 (today) is stored complemented as 0xFFFE.
    EXPECT_EQ(b[b.size() - 2], 0xFE);
    EXPECT_EQ(b[b.size() - 1], 0xFF);
    // The quantity goes low half first: find it after the period word.
    const std::size_t quantity = b.size() - 2 - 8 - 4 - 4 - 2 - 2 - 8;
    EXPECT_EQ(b[quantity], 4);
    EXPECT_EQ(b[quantity + 4], 3);
}

TEST(EntryTemplate, FocusBeyondOlderFormatsAndQuantityWithoutGivenWord)
{
    // Each case writes one focus in one version and gives the focus expected back: in version 84
    // the values 8 and 9 come back as -1, while 7 is kept.
    struct Case {
        const char* name;
        std::uint16_t version;
        std::int16_t focus;
        std::int16_t expected;
    } cases[] = {{"focus_9_in_84_is_lost", 84, 9, -1},
                 {"focus_8_in_84_is_lost", 84, 8, -1},
                 {"focus_7_in_84_stays", 84, 7, 7},
                 {"focus_9_in_85_stays", 85, 9, 9},
                 {"focus_10_in_102_stays", 102, 10, 10}};
    for (const Case& c : cases) {
        CEcritTemplate m;
        m.SetName("A");
        m.m_focus = c.focus;
        m.m_quantite = 5000;  // given word left at 0: read back as no quantity
        CEcritTemplate in;
        ReadFrom(Written([&](plat::Archive& ar) { m.Serialize(ar, c.version); }),
                 [&](plat::Archive& ar) { in.Serialize(ar, 0); });
        EXPECT_EQ(in.m_focus, c.expected) << c.name;
        EXPECT_EQ(in.m_quantite, kQuantiteAucune) << c.name;
    }
}

TEST(EntryTemplate, ReadingDropsDuplicateCodesAndMovesTakenIds)
{
    // A damaged file: B carries A's id 1, and a fourth record repeats A's code.
    CIDObList source;
    // B takes id 1, which A already holds, and the last record repeats code A; InsertInListWithId
    // still accepts both into the source list.
    for (const auto& [code, id] : std::vector<std::pair<const char*, std::uint16_t>>{{"A", 1}, {"B", 1}, {"C", 3}, {"A", 5}}) {
        auto m = std::make_unique<CEcritTemplate>();
        m->SetName(code);
        m->m_libelle = std::string(code) + std::to_string(id);
        ASSERT_EQ(m->InsertInListWithId(id, source), CIDObject::kInserted);
        m.release();
    }
    CIDObList list;
    ReadFrom(Written([&](plat::Archive& ar) { WriteTemplates(ar, source, 102); }),
             [&](plat::Archive& ar) { ReadTemplates(ar, list); });
    // Three records remain: the second A is dropped and B is kept under a new id.
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(dynamic_cast<CEcritTemplate*>(list.GetById(1))->m_libelle, "A1");  // the first A stays
    // Id 2 is the lowest unused id, since A holds 1 and C holds 3.
    EXPECT_EQ(list.GetById(2)->GetName(), "B");  // its taken id became the first free one
    EXPECT_EQ(list.GetById(3)->GetName(), "C");
    // The dropped A's id 5 is left unused.
    EXPECT_EQ(list.GetById(5), nullptr);
}

TEST(EntryTemplate, CopyKeepsTheEntryPartAndDropsCentrePeriodAndQuantity)
{
    const CEcritTemplate original = Full();
    // The copy gets id 0 and keeps the name, accounts, VAT code, shortcut and date, but its
    // centre, period, quantity and reserve texts come back empty or zero.
    CEcritTemplate copy(original);
    EXPECT_EQ(copy.GetId(), 0);
    EXPECT_EQ(copy.GetName(), "LOY");
    EXPECT_EQ(copy.m_debit, "6000");
    EXPECT_EQ(copy.m_codetva, "^");
    EXPECT_EQ(copy.m_raccourci, 3);
    EXPECT_EQ(copy.m_date, CEcritTemplate::kSansDate);
    EXPECT_EQ(copy.m_centre, "");
    EXPECT_EQ(copy.m_periode, 0);
    EXPECT_EQ(copy.m_quantite, kQuantiteAucune);
    EXPECT_EQ(copy.m_reservesTextes[0], "");
}

TEST(EntryTemplate, LookUpsTakeTheFirstInListOrder)
{
    CIDObList list;
    Add(list, "Loyer", 3);
    Add(list, "Salaire", 3);  // a file may hold a digit twice: the first wins
    Add(list, "Divers");
    // Loyer and Salaire both have shortcut 3, and list order gives Loyer.
    EXPECT_EQ(FindTemplateByShortcut(list, 3)->GetName(), "Loyer");
    EXPECT_EQ(FindTemplateByShortcut(list, 4), nullptr);
    EXPECT_EQ(FindTemplateByShortcut(list, -1), nullptr);
    // The code look-up ignores case but needs the whole code: "LOYER" and "loyer" find Loyer,
    // while "Loy" and an empty code find nothing.
    EXPECT_EQ(FindTemplateByCode(list, "LOYER")->GetName(), "Loyer");
    EXPECT_EQ(FindTemplateByCode(list, ""), nullptr);
    EXPECT_EQ(FindTemplateByCode(list, "Loy"), nullptr);
    const CEcritTemplate* loyer = FindTemplateByCode(list, "loyer");
    // The template passed in is left out of the search, so 3 counts as taken only through Salaire;
    // -1 is never taken.
    EXPECT_TRUE(IsShortcutTaken(list, 3, loyer));  // Salaire has it too
    EXPECT_FALSE(IsShortcutTaken(list, 5, loyer));
    EXPECT_FALSE(IsShortcutTaken(list, -1, nullptr));
    CEcritTemplate same;
    same.SetName("Divers");
    // A second template named Divers is refused with kNameTaken.
    EXPECT_EQ(InsertTemplate(list, same), CIDObject::kNameTaken);
}

TEST(EntryTemplate, RenamesChangeOnlyExactFields)
{
    CIDObList list;
    CEcritTemplate* m = Add(list, "A");
    m->m_debit = "1000";
    m->m_credit = "10000";
    m->m_compterabais = "1000";
    m->m_centre = "ADM";
    m->m_codetva = "V77";
    // Only fields equal to the old number change: the credit "10000" stays although it starts with
    // "1000", and the discount account is renamed along with the debit.
    RenameTemplateCompte(list, "1000", "1001");
    RenameTemplateAnalytic(list, "ADM", "ADMIN");
    RenameTemplateTVACode(list, "V77", "V81");
    // An empty old number changes nothing, so the debit stays "1001".
    RenameTemplateCompte(list, "", "9999");
    EXPECT_EQ(m->m_debit, "1001");
    EXPECT_EQ(m->m_credit, "10000");
    EXPECT_EQ(m->m_compterabais, "1001");
    EXPECT_EQ(m->m_centre, "ADMIN");
    EXPECT_EQ(m->m_codetva, "V81");
}

TEST(EntryTemplate, StandardLabelsBecomeTemplates)
{
    CIDObList list;
    Add(list, "AA1");
    // Labels with a code keep it, labels without one get AA2 and AA3 beside the existing AA1,
    // "Frais" with no TAB gets no shortcut, and the label repeating LOY makes no template.
    const int made = ConvertModelesEcritures(list, {"Loyer\tCtrl+3\tLOY", "Divers\t", "Frais", "Loyer bis\tCtrl+4\tLOY"});
    EXPECT_EQ(made, 3);  // the second LOY is left out
    const CEcritTemplate* loy = FindTemplateByCode(list, "LOY");
    ASSERT_NE(loy, nullptr);
    EXPECT_EQ(loy->m_libelle, "Loyer");
    EXPECT_EQ(loy->m_raccourci, 3);
    EXPECT_EQ(FindTemplateByCode(list, "AA2")->m_libelle, "Divers");
    EXPECT_EQ(FindTemplateByCode(list, "AA3")->m_libelle, "Frais");
    EXPECT_EQ(FindTemplateByCode(list, "AA3")->m_raccourci, -1);
}

}  // namespace
