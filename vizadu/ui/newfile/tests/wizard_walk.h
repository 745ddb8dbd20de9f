// Walking the new-file wizard as a user: the answers of one walk, and the script that gives them page
// by page, recording the pages shown and calling a hook on each (the pictures are taken there).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/ui/newfile/new_vizadu_wiz.h"

namespace newwiztest {

using namespace vizui;

struct Walk {
    int language = 0;             // index in the language list
    std::string model;            // file name of the model to choose
    std::string title = "Atelier Dupont";
    int method = 0;               // radio of page 5 in group order
    bool reduced = false;         // page 7: the reduced rate too
    std::vector<std::string> rates = {"6.1", "6.2"};  // page 8: before and after of row 1
    bool examples = true;
    std::string folder;
    bool basedOnFile = false;
};

inline void Click(ui::Dialog& page, int id) { page.GetButton(id)->UserClick(); }

inline void Type(ui::Dialog& page, int id, const std::string& text)
{
    ui::Edit* edit = page.GetEdit(id);
    edit->SetFocus();
    edit->UserEdit(text, static_cast<int>(text.size()));
}

// Selects the chart item showing a model of that file name.
inline void ChooseModel(CNewVizaduWizMain& w, const std::string& file)
{
    ui::ComboBox* plans = w.page2.GetComboBox(kPageCombo2);
    for (int i = 0; i < plans->GetCount(); ++i) {
        const auto item = plans->GetItemData(i);
        if (item > 0 && w.m_modeles[static_cast<std::size_t>(item - 1)]->m_nomFichier == file) {
            plans->UserSelect(i);
            return;
        }
    }
    ADD_FAILURE() << "model not offered: " << file;
}

// Plays the walk on the running wizard; onPage sees each page once it is shown; ends with Finish.
inline std::vector<unsigned> PlayWalk(CNewVizaduWizMain& w, const Walk& walk,
                                      const std::function<void(CNewVizaduWizMain&)>& onPage = {})
{
    std::vector<unsigned> shown;
    for (int step = 0; step < 20 && !w.IsEnded(); ++step) {
        CNewWizPage* page = w.GetActivePage();
        if (page == nullptr) break;
        shown.push_back(page->ResourceId());
        switch (page->ResourceId()) {
        case kPageDebut: Click(*page, walk.basedOnFile ? kPageRadio2 : kPageRadio1); break;
        case kPagePlan:
            page->GetComboBox(kPageCombo1)->UserSelect(walk.language);
            ChooseModel(w, walk.model);
            break;
        case kPageTitre: Type(*page, kPageEdit1, walk.title); break;
        case kPageMethodeTVA: Click(*page, std::array{kPageRadio1, kPageRadio3, kPageRadio5, kPageRadio4}[static_cast<std::size_t>(walk.method)]); break;
        case kPageTauxTVA:
            if (walk.reduced && !page->IsDlgButtonChecked(kPageCheck2)) Click(*page, kPageCheck2);
            break;
        case kPageTauxNets:
            Type(*page, 101, walk.rates[0]);
            Type(*page, 103, walk.rates[1]);
            break;
        case kPageFichier: Type(*page, kPageEdit2, walk.folder); break;
        case kPageExemples:
            if (walk.examples != (page->IsDlgButtonChecked(kPageCheck1) != 0)) Click(*page, kPageCheck1);
            break;
        case kPageBaseExistante: Click(*page, kPageRadio2); break;
        default: break;
        }
        if (onPage) onPage(w);
        if (w.IsNextEnabled() && w.GetDlgItem(kWizNext)->IsWindowEnabled()) {
            Click(w, kWizNext);
        } else {
            Click(w, kWizFinish);
        }
    }
    return shown;
}

}  // namespace newwiztest
