// The template and label dialogs as the user sees them, rendered by the Qt peer.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/label_dialog.h"
#include "vizadu/view/entry_line/template_choice.h"
#include "vizadu/view/entry_line/template_editor.h"
#include "vizadu/view/entry_line/template_list_dialog.h"

namespace entrytest {
namespace {

// Counts the pixels whose grey level is below 110 as drawn; an image that could not be read gives
// 0.
int DrawnPixelsOfDialog(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 110;
    return dark;
}

// Fixture with analytic accounting on, three templates and three standard labels, so every dialog
// has content to draw.
class TemplateDialogsPng : public EntryDoc {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        EntryDoc::SetUp();
        doc.SetAnalytique(true);
        Add("LOY", 3, "6000", "1020", "Loyer @ mars", 125000);
        Add("SAL", 4, "5000", "1020", "Salaires du mois", 0);
        // ESC has no shortcut (-1) and the VAT code "^".
        Add("ESC", -1, "1020", "3000", "Encaissement client", 0)->m_codetva = "^";
        // Each standard label is tab-separated text; "Frais de port\t" has only a name, and
        // "Divers\t\tDIV" has an empty middle part.
        doc.Blocs().libellesModeles.libelles = {"Loyer\tCtrl+3\tLOY", "Frais de port\t", "Divers\t\tDIV"};
    }
    CEcritTemplate* Add(const char* code, std::int16_t shortcut, const char* debit, const char* credit,
                        const char* label, Montant amount)
    {
        // The template is inserted, then released rather than deleted, so the returned pointer can
        // still set fields such as ESC's VAT code.
        auto m = std::make_unique<CEcritTemplate>();
        m->SetName(code);
        m->m_raccourci = shortcut;
        m->m_debit = debit;
        m->m_credit = credit;
        m->m_libelle = label;
        m->m_montant = amount;
        m->m_focus = 3;
        EXPECT_EQ(InsertTemplate(doc.Listes().modeles, *m), CIDObject::kInserted);
        return m.release();
    }
    int Save(ui::Dialog& window, const char* name)
    {
        const std::filesystem::path png = qttest::OutputDir() / name;
        // The path is printed so the picture can be found after the run.
        EXPECT_TRUE(qtpeer::SaveDialogPng(window, png.string()));
        std::cout << name << ": " << png.string() << "\n";
        return DrawnPixelsOfDialog(QImage(QString::fromStdString(png.string())));
    }
};

TEST_F(TemplateDialogsPng, DialogsRender)
{
    ventry::CEcrModListDlg list(doc);
    ASSERT_TRUE(list.Create());
    // The second line is selected before the picture is taken.
    list.GetListBox(117)->SetCurSel(1);
    EXPECT_GT(Save(list, "template_list_dialog.png"), 300);
    list.DestroyWindow();

    // The first template in the list is opened in modification mode.
    ventry::CEcritModelModDlg editor(doc, *dynamic_cast<CEcritTemplate*>(doc.Listes().modeles.GetAt(0)),
                                     ventry::CEcritModelModDlg::kModification);
    ASSERT_TRUE(editor.Create());
    EXPECT_GT(Save(editor, "template_editor_dialog.png"), 300);
    editor.DestroyWindow();

    ventry::CEcrModChoixDlg choice(doc);
    ASSERT_TRUE(choice.Create());
    // Typing "s" into the search field before the picture shows the choice as filtered by it.
    choice.GetEdit(101)->UserType("s");
    EXPECT_GT(Save(choice, "template_choice_dialog.png"), 200);
    choice.DestroyWindow();

    // The label dialog is opened with the code LOY.
    ventry::CLibelleDlg labels(doc, "LOY");
    ASSERT_TRUE(labels.Create());
    EXPECT_GT(Save(labels, "label_dialog.png"), 200);
    labels.DestroyWindow();

    ventry::CImplibDlg question;
    ASSERT_TRUE(question.Create());
    EXPECT_GT(Save(question, "label_import_question.png"), 100);
    question.DestroyWindow();
}

}  // namespace
}  // namespace entrytest
