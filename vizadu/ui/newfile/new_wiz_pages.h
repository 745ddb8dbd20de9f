// The pages of the new-file wizard. Each shows its questions on its own template and writes the
// answers into the wizard (CNewVizaduWizMain) that owns it.
#pragma once

#include <array>
#include <string>

#include "vizadu/ui/newfile/new_wiz_dialog.h"

namespace vizui {

class CNewVizaduWizMain;

// Controls the pages share.
enum NewWizPageControl : int {
    kPageEdit1 = 101,
    kPageEdit2 = 102,
    kPageRadio1 = 111,
    kPageRadio2 = 112,
    kPageRadio3 = 113,
    kPageRadio4 = 114,
    kPageRadio5 = 115,
    kPageCheck1 = 116,
    kPageCheck2 = 117,
    kPageCheck3 = 118,
    kPageCombo1 = 120,
    kPageCombo2 = 121,
    kPageHidden1 = 158,
    kPageHidden2 = 159,
    kPageButtonFolder = 161,
    kPageRateCount = 184,
};

class CNewVizaduPage : public CNewWizPage {
public:
    CNewVizaduPage(CNewVizaduWizMain& wizard, rc::DialogTemplate pageTemplate, unsigned pictureId)
        : CNewWizPage(std::move(pageTemplate), pictureId), w(wizard) {}

protected:
    CNewVizaduWizMain& w;
};

// First page: a new file from scratch (0) or based on an existing file (1).
class CNewPage1 : public CNewVizaduPage {
public:
    explicit CNewPage1(CNewVizaduWizMain& wizard);
    int m_choix = 0;
    void DoDataExchange(ui::DataExchange& dx) override;
    int OnWizardNext() override;
};

// Language and base chart.
class CNewPage2 : public CNewVizaduPage {
public:
    explicit CNewPage2(CNewVizaduWizMain& wizard);
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    int LangueIndex() const { return langue_; }

private:
    void OnLangueChange();
    void OnPlanChange();
    int langue_ = 0;
    std::string placeholder_;
    std::string description_;
};

// Title.
class CNewPage3 : public CNewVizaduPage {
public:
    explicit CNewPage3(CNewVizaduWizMain& wizard);
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void UpdateNext();
};

// Period.
class CNewPage4 : public CNewVizaduPage {
public:
    explicit CNewPage4(CNewVizaduWizMain& wizard);
    bool OnKillActive() override;
    int OnWizardNext() override;
    std::string m_debutTexte, m_finTexte;  // preset by the driver
    bool OnInitDialog() override;
};

// VAT method.
class CNewPage5 : public CNewVizaduPage {
public:
    explicit CNewPage5(CNewVizaduWizMain& wizard);
    int m_choix = 0;  // 0 effective, 1 net tax rate, 2 flat rates, 3 no VAT
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    int OnWizardNext() override;

private:
    void ShowExplanation();
};

// Basis and periodicity of the VAT statements.
class CNewPage5_1 : public CNewVizaduPage {
public:
    explicit CNewPage5_1(CNewVizaduWizMain& wizard);
    int m_base = 0, m_periodicite = 1;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    int OnWizardNext() override;

private:
    void ShowExplanation();
    int methodeEntree_ = -1;  // method for which the page was last entered, none at first
};

// VAT rates used (effective method).
class CNewPage6 : public CNewVizaduPage {
public:
    explicit CNewPage6(CNewVizaduWizMain& wizard);
    int m_normal = 1, m_reduit = 0, m_hebergement = 0;
    void DoDataExchange(ui::DataExchange& dx) override;
    int OnWizardNext() override;

private:
    void OnClick(int id);
};

// One or several net tax rates (or flat rates) with their values before and after the last change.
class CNewPage8 : public CNewVizaduPage {
public:
    explicit CNewPage8(CNewVizaduWizMain& wizard);
    int m_choix = 0;
    std::array<float, 6> m_avant{}, m_apres{};
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    int OnWizardNext() override;
    int RowsShown() const;

private:
    void Layout();
};

// Analytics.
class CNewPage8_1 : public CNewVizaduPage {
public:
    explicit CNewPage8_1(CNewVizaduWizMain& wizard);
    int m_analytique = 0;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnKillActive() override { return UpdateData(true); }
};

// File name and folder.
class CNewPage9 : public CNewVizaduPage {
public:
    explicit CNewPage9(CNewVizaduWizMain& wizard);
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnChangeFolder();
};

// Example entries.
class CNewPage9_1 : public CNewVizaduPage {
public:
    explicit CNewPage9_1(CNewVizaduWizMain& wizard);
    int m_exemples = 0;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnKillActive() override { return UpdateData(true); }
};

// Summary.
class CNewPage10 : public CNewVizaduPage {
public:
    explicit CNewPage10(CNewVizaduWizMain& wizard);
    bool OnSetActive() override;
    // The summary's text for the wizard's answers.
    std::string Resume() const;
};

// End: what remains to be done.
class CNewPage11 : public CNewVizaduPage {
public:
    explicit CNewPage11(CNewVizaduWizMain& wizard);
    bool OnInitDialog() override;
};

// Based on an existing file: keep only the chart (0) or everything (1).
class CNewPage12 : public CNewVizaduPage {
public:
    explicit CNewPage12(CNewVizaduWizMain& wizard);
    int m_choix = -1;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    void OnChoice();
};

}  // namespace vizui
