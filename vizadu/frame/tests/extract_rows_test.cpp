// The rows of the extract and of the summaries in the document window, and the new lines "Dupliquer"
// and "Insérer" put into the entry line: the extract's counter account and journal, the journal
// balance's account items, a copied line stored as a new entry, a line inserted into a multiple entry.
#include "platform/base/cformat.h"
#include "vizadu/frame/tests/row_commands_fixture.h"
#include "vizadu/presentations/entry/field_parsing.h"

namespace rowtest {
namespace {

// Returns the position in doc.Selection() of the line whose GetOriginal() is the given entry, or
// -1 when no line matches, so a journal selection can be checked against a known entry.
int IndexOf(CVedrinDoc& doc, const Ecriture* original)
{
    for (int i = 0; i < vedrin_liste_nombre(doc.Selection()); ++i)
        if (static_cast<const Ecriture*>(PtrListAt(doc.Selection(), i))->GetOriginal() == original) return i;
    return -1;
}

class ExtractRows : public RowCommands {
protected:
    // The extract of an account, its line of entry.
    int ShowExtract(const char* number, const Ecriture* entry)
    {
        // Sets the account, shows its extract, and turns the entry's index in LignesExtrait into a
        // row of the view by adding one when the extract has an opening line: index 0 with
        // ouverture set gives row 1. Gives -1 when the entry is not in the extract.
        doc.SetCompteExtrait(number);
        EXPECT_EQ(window.ShowPresentation(kind::kCompte), 1);
        const std::vector<Ecriture*>& lines = doc.LignesExtrait();
        const int header = doc.PresentationEtat().extrait.ouverture ? 1 : 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == entry) return static_cast<int>(i) + header;
        return -1;
    }
    // The length is the byte count of the text, so "Loyer f\xE9vrier" counts \xE9 as one
    // character.
    void Type(int id, const char* text) { Line()->GetEdit(id)->UserEdit(text, static_cast<int>(std::string(text).size())); }
};

TEST_F(ExtractRows, AnExtractLineShowsItsCounterAccountAndItsJournal)
{
    Ecriture* sale = Entries()[0];  // 1000 against 3000
    const int line = ShowExtract("3000", sale);
    ASSERT_GE(line, 0);
    // With choose set, the popup that TCL opens runs that item; the checks below only look at the
    // item as it was offered.
    choose = ID_RIGHT_CONTREPARTIE;
    window.TCL(frame::kOutilMenu, 0, line);
    ASSERT_NE(Find(ID_RIGHT_CONTREPARTIE), nullptr);
    EXPECT_TRUE(Find(ID_RIGHT_CONTREPARTIE)->enabled);
    EXPECT_EQ(Find(ID_RIGHT_ATTACHMENT)->id, ID_RIGHT_ATTACHMENT) << "the extract's own attachments item";
    // The counter account's extract, the same entry selected in it.
    EXPECT_EQ(window.KindShown(), kind::kCompte);
    EXPECT_EQ(doc.GetCompteExtrait(), "1000");
    // The header is worked out again for the new extract before the selected row is turned back
    // into an index of LignesExtrait.
    const int header = doc.PresentationEtat().extrait.ouverture ? 1 : 0;
    ASSERT_FALSE(doc.LignesExtrait().empty());
    EXPECT_EQ(doc.LignesExtrait()[static_cast<std::size_t>(view->GetSelFirst() - header)], sale);

    // "Montre dans le journal": the journal with the entry selected.
    ShowExtract("3000", sale);
    choose = ID_RIGHT_MONTREJOURNAL;
    window.TCL(frame::kOutilMenu, 0, line);
    EXPECT_EQ(window.KindShown(), kind::kJournal);
    // The journal's selected row must be the selection index of the entry, as IndexOf finds it.
    EXPECT_EQ(view->GetSelFirst(), IndexOf(doc, sale));
}

TEST_F(ExtractRows, AMultipleLineHasNoCounterAccountToShow)
{
    // Line 2 books 3000 against the multiple entry's placeholder.
    const int line = ShowExtract("3000", Entries()[2]);
    ASSERT_GE(line, 0);
    // No item is checked for running here; only the states of the items offered for this row are
    // checked.
    window.TCL(frame::kOutilMenu, 0, line);
    ASSERT_NE(Find(ID_RIGHT_CONTREPARTIE), nullptr);
    EXPECT_FALSE(Find(ID_RIGHT_CONTREPARTIE)->enabled);
    EXPECT_TRUE(Find(ID_RIGHT_MONTREJOURNAL)->enabled);
    // A line past the entries opens nothing.
    shown.clear();
    // The last row of the extract lies past its entry lines.
    window.TCL(frame::kOutilMenu, 0, doc.Etat().lignes - 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ExtractRows, LabelAndPieceFromTheExtractReachEveryLineOfTheMultipleEntry)
{
    // The piece of the other entry is set beforehand, so the check at the end can tell that only
    // the multiple entry's lines changed.
    Entries()[0]->SetPiece("V1");
    const int line = ShowExtract("3000", Entries()[2]);
    ASSERT_GE(line, 0);
    driver.Expect([](ui::Dialog& d) {
        d.SetDlgItemText(101, "Facture\r\nclient");
        d.SetDlgItemText(102, "F-9");
        d.GetButton(ui::IDOK)->UserClick();
    });
    choose = ID_RIGHT_MODIF_LIBELLE;
    window.TCL(frame::kOutilMenu, 0, line);
    for (int i : {1, 2, 3}) EXPECT_STREQ(Entries()[static_cast<std::size_t>(i)]->piece, "F-9") << i;
    // The label typed over two lines (CR LF) is stored as one line with a space: "Facture client".
    EXPECT_STREQ(Entries()[2]->text, "Facture client");
    EXPECT_STREQ(Entries()[0]->piece, "V1") << "the extract's other entry keeps its piece";
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ExtractRows, TheJournalBalanceNamesTheEntrysAccountsInItsMenu)
{
    ASSERT_EQ(window.ShowPresentation(kind::kBalanceJournal), 1);
    const std::vector<LigneGrille>& rows = doc.PresentationEtat().grille.lignes;
    int line = -1;
    // Stops at the first entry row of the grid that holds Entries()[4]; the loop condition ends
    // the scan once line is set.
    for (std::size_t i = 0; i < rows.size() && line < 0; ++i)
        if (rows[i].genre == LigneGrille::kEcriture && rows[i].ecriture == Entries()[4]) line = static_cast<int>(i);
    ASSERT_GE(line, 0);
    std::vector<std::string> texts;
    // Records every item of the popup, a separator as "-", so the order of the items can be
    // compared as text.
    onMenu = [&](const ui::Menu& popup) {
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) texts.push_back(popup.ItemAt(i).IsSeparator() ? "-" : popup.ItemAt(i).text);
    };
    window.TCL(frame::kOutilMenu, 0, line);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[1], "-");
    EXPECT_EQ(texts[2], "Extrait du compte 4000");
    EXPECT_EQ(texts[3], "Extrait du compte 1020");
    ASSERT_NE(Find(ID_RIGHT_ATTACHMENTDIRECT), nullptr);
    EXPECT_FALSE(Find(ID_RIGHT_ATTACHMENTDIRECT)->checked);

    // The row's own account: its extract, the entry selected in it.
    onMenu = nullptr;
    choose = ID_RIGHT_EXTRAIT;
    window.TCL(frame::kOutilMenu, 0, line);
    ASSERT_TRUE(Find(ID_RIGHT_EXTRAIT)->enabled);
    EXPECT_EQ(window.KindShown(), kind::kCompte);
    EXPECT_EQ(doc.GetCompteExtrait(), "4000");
    const int header = doc.PresentationEtat().extrait.ouverture ? 1 : 0;
    // Guards the subtraction below, which would index before the extract's first entry line if the
    // selection were on the opening line.
    ASSERT_GE(view->GetSelFirst(), header);
    EXPECT_EQ(doc.LignesExtrait()[static_cast<std::size_t>(view->GetSelFirst() - header)], Entries()[4]);
}

TEST_F(ExtractRows, DupliquerPutsANewLineWithTheNextPieceIntoTheEntryLine)
{
    ASSERT_NE(Line(), nullptr);
    // Row 4 is Entries()[4]: 7 January 2026, 4000 against 1020, "Loyer janvier", 50000 in
    // hundredths (500.00). Fields 101 to 106 are date, debit, credit, piece, text and amount.
    choose = ID_RIGHT_DUPLIQUER;
    window.TCL(frame::kOutilMenu, 0, 4);
    ASSERT_NE(Find(ID_RIGHT_DUPLIQUER), nullptr);
    EXPECT_TRUE(Find(ID_RIGHT_DUPLIQUER)->enabled);
    EXPECT_FALSE(Find(ID_RIGHT_INSERER)->enabled) << "a plain entry takes no inserted line";
    EXPECT_EQ(Line()->GetFieldText(101), doc.FormatDate(Day(2026, 1, 7)));
    EXPECT_EQ(Line()->GetFieldText(102), "4000");
    EXPECT_EQ(Line()->GetFieldText(103), "1020");
    // The copy gets the next automatic piece number, not the clicked entry's piece.
    EXPECT_EQ(Line()->GetFieldText(104), plat::FormatC("%lu", static_cast<unsigned long>(doc.EntryRoad().GetPieceAutoValeur())));
    EXPECT_EQ(Line()->GetFieldText(105), "Loyer janvier");
    EXPECT_EQ(Line()->GetFieldText(106), GetMontantTexte(doc, 50000, 2));
    // Stored as a new entry; the clicked one stays as it was.
    Type(105, "Loyer f\xE9vrier");
    ASSERT_EQ(Line()->OnEnter(), entryline::kStocke);
    ASSERT_EQ(Entries().size(), 6u);
    EXPECT_STREQ(Entries()[4]->text, "Loyer janvier");
    int copies = 0;
    // The bool adds one for each entry with the new text and the copied amount; exactly one such
    // entry must exist.
    for (const Ecriture* e : Entries()) copies += std::string(e->text) == "Loyer f\xE9vrier" && e->amount == 50000;
    EXPECT_EQ(copies, 1);
}

TEST_F(ExtractRows, DupliquerOfAMultipleLineLeavesTheAmountToType)
{
    ASSERT_NE(Line(), nullptr);
    choose = ID_RIGHT_DUPLIQUER;
    window.TCL(frame::kOutilMenu, 0, 2);
    // Row 2 is a line of a multiple entry: the debit shows the placeholder text and the amount is
    // left empty.
    EXPECT_EQ(Line()->GetFieldText(102), entryline::TextePlaceholderMultiple(doc));
    EXPECT_EQ(Line()->GetFieldText(103), "3000");
    EXPECT_EQ(Line()->GetFieldText(106), "");
    EXPECT_EQ(doc.EntryRoad().GetStateMulti(), 0) << "the multiple entry opens only when the line is stored";
}

TEST_F(ExtractRows, InsererAddsALineInsideTheMultipleEntryBelowTheClickedOne)
{
    ASSERT_NE(Line(), nullptr);
    choose = ID_RIGHT_INSERER;
    window.TCL(frame::kOutilMenu, 0, 2);
    ASSERT_NE(Find(ID_RIGHT_INSERER), nullptr);
    EXPECT_TRUE(Find(ID_RIGHT_INSERER)->enabled);
    // Unlike Dupliquer, Inserer opens the multiple entry at once.
    EXPECT_EQ(doc.EntryRoad().GetStateMulti(), entryline::kMultiOuverte);
    EXPECT_EQ(Line()->GetFieldText(101), doc.FormatDate(Day(2026, 1, 6)));
    EXPECT_EQ(Line()->GetFieldText(102), entryline::TextePlaceholderMultiple(doc));
    Type(103, "3100");
    Type(105, "Port");
    Type(106, "10.00");
    ASSERT_EQ(Line()->OnEnter(), entryline::kStocke);
    ASSERT_EQ(vedrin_liste_nombre(doc.Selection()), 6);
    // The new line lands at index 3, just below the clicked row 2.
    const Ecriture* inserted = static_cast<const Ecriture*>(PtrListAt(doc.Selection(), 3));
    EXPECT_STREQ(inserted->text, "Port");
    EXPECT_EQ(inserted->multiple, 7);
    EXPECT_STREQ(static_cast<const Ecriture*>(PtrListAt(doc.Selection(), 4))->creditAccount, "3100");

    // "Annuler tout" asks first, then puts the multiple entry back as it was.
    services.AnswerMessageBox(ui::IDYES);
    Line()->CancelMultiple();
    EXPECT_EQ(vedrin_liste_nombre(doc.Selection()), 5);
    EXPECT_EQ(doc.EntryRoad().GetStateMulti(), 0);
}

}  // namespace
}  // namespace rowtest
