// A document with a few accounts and cost centres for the chart and cost-centre dialogs, the dialogs'
// headless driver and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/engine/records/centre_charge.h"

namespace structuretest {

class StructureDoc : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        ui::SetServices(&services);
    }
    void TearDown() override
    {
        ui::SetServices(nullptr);
        EXPECT_EQ(services.PendingAnswers(), 0u);
    }
    // An analytic centre of the document: its id.
    std::uint16_t AddCentre(const char* code, const char* title)
    {
        auto* centre = new CCentreCharge;
        centre->SetName(code);
        centre->SetLibelle(title);
        EXPECT_EQ(centre->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);
        return centre->GetId();
    }
    // A material group of the document, with its title and comment in the first language.
    void AddNature(const char* code, const char* title, const char* comment)
    {
        auto* nature = new CNatureCompte;
        nature->SetName(code);
        nature->SetTitre(title, 0);
        nature->SetTexte(comment, 0);
        EXPECT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
    }
    static void Type(ui::Dialog& d, int id, const char* text)
    {
        d.GetEdit(id)->SetFocus();
        d.GetEdit(id)->UserEdit(text, static_cast<int>(std::string(text).size()));
    }
    static std::vector<std::string> Rows(ui::Dialog& d, int id)
    {
        std::vector<std::string> rows;
        const ui::ListBox* list = d.GetListBox(id);
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) rows.push_back(list->GetText(i));
        return rows;
    }
    // The message box texts shown so far.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const ui::ServiceCall& call : services.Calls())
            if (call.kind == ui::ServiceCall::Kind::MessageBox) texts.push_back(call.messageBox.text);
        return texts;
    }

    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

}  // namespace structuretest
