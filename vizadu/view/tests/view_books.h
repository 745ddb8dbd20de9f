// Books for the view's tests: a small chart, three dates of entries with a multiple entry, a marked
// entry and one with an attachment; the journal, the chart and the trial balance shown the way the
// frame shows them; and a host that records what the view asks of the frame.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/input.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/view_host.h"

namespace viewtest {

using enginetest::MakeAccount;
using enginetest::MakeEntry;

inline constexpr std::int32_t kDay1 = 46023;  // 1 January 2026

// Defaulted equality lets tests compare whole vectors of recorded calls.
struct ToolCall {
    int tool, column, line;
    friend bool operator==(const ToolCall&, const ToolCall&) = default;
};

// Host that answers with the fields a test sets, and keeps what the view asked.
class RecordingHost : public vview::ViewHost {
public:
    int CommitEntryLine(int) override
    {
        ++commits;
        // Answers are queued front first; once the queue is empty, every commit answers 1.
        if (commitAnswers.empty()) return 1;
        const int answer = commitAnswers.front();
        commitAnswers.pop_front();
        return answer;
    }
    void TCL(int t, int column, int line) override { calls.push_back({t, column, line}); }
    int GetCurrentTool() const override { return tool; }
    void OnAttachmentMarkerClick(int line) override { marginClicks.push_back(line); }
    bool IsPresentationLocked() const override { return locked; }
    int GetEditedCellIndex() const override { return editedCell; }
    // Strictly before: with lockedBefore = kDay1 + 2, the days kDay1 and kDay1 + 1 are locked and
    // kDay1 + 2 is not; the default of 0 locks no day that is not negative.
    bool IsExchangeLockDateReached(int day) const override { return day < lockedBefore; }
    // Only page down and page up are ever taken, and only while completionTakes is set.
    bool ForwardToCompletion(int key) override { return completionTakes && (key == ui::VK_NEXT || key == ui::VK_PRIOR); }

    int tool = 0;
    bool locked = false;
    int editedCell = -1;
    int lockedBefore = 0;
    bool completionTakes = false;
    int commits = 0;
    std::deque<int> commitAnswers;
    std::vector<ToolCall> calls;
    std::vector<int> marginClicks;
};

// The journal shows eight lines in posting order: 0 and 1 on the first day, 2 the marked invoice,
// 3 to 5 the multiple entry, 6 the attached entry, 7 the last sale.
class ViewBooks : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        // The books span 365 days, from kDay1 to kDay1 + 364.
        doc.Options().dateMin = kDay1;
        doc.Options().dateMax = kDay1 + 364;
        for (const Compte& a : {
                 // Four group accounts, each followed by detail accounts whose last argument is
                 // the group's number.
                 MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag),
                 MakeAccount("1000", "Caisse", kCatActif, 0, "1"),
                 MakeAccount("1020", "Banque", kCatActif, 0, "1"),
                 MakeAccount("2", "Passifs", kCatPassif, kCompteGroupeFlag),
                 MakeAccount("2000", "Fournisseurs", kCatPassif, 0, "2"),
                 MakeAccount("3", "Produits", kCatProduit, kCompteGroupeFlag),
                 MakeAccount("3000", "Ventes", kCatProduit, 0, "3"),
                 MakeAccount("4", "Charges", kCatCharge, kCompteGroupeFlag),
                 MakeAccount("4000", "Achats de marchandises pour la revente", kCatCharge, 0, "4"),
             })
            Add(a);
        Post(MakeEntry(kDay1, "1000", "3000", 15000, "Vente au comptant"));
        Post(MakeEntry(kDay1, "1020", "1000", 5000, "Versement en banque"));
        Ecriture marked = MakeEntry(kDay1 + 1, "4000", "2000", 32050, "Facture fournisseur Dupont");
        marked.marks = 1;
        Post(marked);
        for (int i = 0; i < 3; ++i) {
            Ecriture line = MakeEntry(kDay1 + 2, "4000", "1020", 1000 * (i + 1), "Paiement groupe");
            // The three lines share one multiple number, which makes them a single multiple entry,
            // with amounts of 1000, 2000 and 3000.
            line.multiple = 7;
            Post(line);
        }
        Ecriture attached = MakeEntry(kDay1 + 3, "1020", "3000", 99900,
                                      "Un texte d'\xE9criture bien trop long pour la colonne qui le montre, "
                                      "avec la suite de sa description");
        attached.attachmentSet = 5;
        Post(attached);
        Post(MakeEntry(kDay1 + 3, "1000", "3000", 2500, "Vente comptant"));
    }

    void Post(Ecriture e)
    {
        int position = -1;
        // An ASSERT in a void helper returns from Post only, so a failed post does not stop SetUp.
        ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e), 0);
    }

    void ShowJournal()
    {
        // The selection is reset before the list is built, and the line count is read after, from
        // the built selection.
        doc.ResetSelection();
        doc.SetPresentationKind(presentation::kJournal);
        ASSERT_EQ(BuildEcritureList(doc.GetVizadu(), &doc.Selection(), 0, 0, nullptr, nullptr, -1, false, false), 0);
        doc.Etat().lignes = vedrin_liste_nombre(doc.Selection());
    }
    void ShowChart()
    {
        doc.ResetSelection();
        doc.SetPresentationKind(presentation::kPlan);
        doc.SelectComptesPlan();
    }
    // The trial balance: every account with its totals, then the totals line.
    void ShowBalance()
    {
        doc.ResetSelection();
        doc.SetPresentationKind(presentation::kBalance);
        ASSERT_EQ(BuildEcritureList(doc.GetVizadu(), &doc.Selection(), 0, 0, nullptr, nullptr, -1, false, false), 0);
        ASSERT_EQ(ComputeSoldesComptes(doc.GetVizadu(), FiltreSoldes{}), 0);
        ASSERT_EQ(vedrin_groupes_calcule(doc.GetVizadu(), nullptr, nullptr), 0);
        doc.FreeComptesTemp();
        Montant debit = 0, credit = 0;
        // Every account is copied into the temporary list, but only detail accounts add to the
        // totals.
        PtrListWalk<Compte>(&doc.GetVizadu()->comptes, 0, [&](Compte* account, int) {
            auto* copy = new Compte;
            copy->Assign(*account);
            doc.ComptesTemp().push_back(copy);
            if (account->IsDetail()) {
                debit += account->debit;
                credit += account->credit;
            }
            return true;
        });
        // The totals line carries the detail debit and credit, and zeros in its other two fields.
        doc.PresentationEtat().totauxBalance = {debit, credit, 0, 0};
        // One line per copied account, plus the totals line.
        doc.Etat().lignes = static_cast<int>(doc.ComptesTemp().size()) + 1;
    }

    // A view of the shown presentation in a window of the given size.
    void MakeView(int width = 760, int height = 200)
    {
        view = std::make_unique<vview::CVedrinView>();
        view->SetVedrinDoc(&doc);
        view->SetHost(&host);
        // The view has its document and host before it is sized, and its font before it reads the
        // presentation.
        view->MoveWindow({0, 0, width, height});
        view->OnFontChange();
        view->OnPresentationChanged();
    }

    // Sends a mouse message to the view at a client point.
    void Mouse(unsigned message, int x, int y, bool leftAlt = false)
    {
        ui::InputMessage input;
        input.target = view.get();
        input.message = message;
        input.point = {x, y};
        input.modifiers.leftAlt = leftAlt;
        // Both Alt flags are set together, so the left-Alt case is seen either way.
        input.modifiers.alt = leftAlt;
        // The key state is global while the message is handled, and it is cleared afterwards so
        // later messages see no modifiers.
        ui::SetCurrentKeyState(input.modifiers);
        view->SendMessage(message, 0, reinterpret_cast<ui::LPARAM>(&input));
        ui::SetCurrentKeyState({});
    }
    void Click(int x, int y, bool leftAlt = false)
    {
        Mouse(ui::WM_LBUTTONDOWN, x, y, leftAlt);
        // A click is a press and a release at the same point.
        Mouse(ui::WM_LBUTTONUP, x, y, leftAlt);
    }
    // The middle of a line on screen.
    int LineY(int line) const { return (line - view->GetTopLine()) * view->GetLineHeight() + view->GetLineHeight() / 2; }

    RecordingHost host;
    std::unique_ptr<vview::CVedrinView> view;
};

}  // namespace viewtest
