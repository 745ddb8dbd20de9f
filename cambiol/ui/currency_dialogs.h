// The small dialogs of the currency and reference commands: a currency line (new or changed), a new
// year, a new reference currency, the new code of a reference currency, and the code of the present
// table when one reference currency becomes several.
#pragma once

#include <cstdint>
#include <string>

#include "cambiol/ui/auto_close_dialog.h"

class CMainDoc;

class CNewLineDlg : public CAutoCloseDialog {
public:
    explicit CNewLineDlg(CMainDoc& doc, ui::Window* owner = nullptr);
    std::string code;
    std::string country;
    unsigned unit = 0;
    bool changeMode = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void EnableOk();
    CMainDoc& doc_;
    std::string initialCode_;
};

class CNewYearDlg : public CAutoCloseDialog {
public:
    explicit CNewYearDlg(CMainDoc& doc, ui::Window* owner = nullptr);
    int year = 0;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;

private:
    CMainDoc& doc_;
};

class CNewRefDlg : public CAutoCloseDialog {
public:
    explicit CNewRefDlg(ui::Window* owner = nullptr);
    std::string code;
    unsigned year = 0;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};

class CRenameDlg : public CAutoCloseDialog {
public:
    explicit CRenameDlg(ui::Window* owner = nullptr);
    std::string oldCode;
    std::string newCode;  // in capitals after OK

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;
};

class CConvertDlg : public CAutoCloseDialog {
public:
    explicit CConvertDlg(ui::Window* owner = nullptr);
    std::string code = "CHF";  // in capitals after OK

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;
};
