// The Options dialog: the folder of the rate tables (the default one, one of the user's own, or the
// path the accounting program imposed), the automatic-download options, and one or several reference
// currencies. Moving between the default and the own folder copies the table files across first.
#pragma once

#include <string>

#include "cambiol/table_folder.h"
#include "cambiol/ui/auto_close_dialog.h"

class COptionsDlg : public CAutoCloseDialog {
public:
    enum FolderChoice { kDefaultFolder = 0, kOwnFolder = 1, kImposed = 2 };

    COptionsDlg(CTCCLister& lister, ui::Window* owner = nullptr);

    int folderChoice = kDefaultFolder;
    std::string defaultFolder;
    std::string ownFolder;
    std::string imposedPath;
    std::string imposingProgram;
    bool imposedByProgram = false;
    bool imposedLocally = false;
    int autoLoad = 0;
    int replaceExisting = 0;
    int referenceMode = 0;  // 0 one reference currency, 1 several
    bool chfAmongReferences = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void EnableFolderControls();
    void Browse();
    // The folder can take a probe file; otherwise the message and false.
    bool CheckTableFolderWritable(const std::string& folder) const;

    CTCCLister& lister_;
    std::string initialOwnFolder_;
    int initialFolderChoice_ = kDefaultFolder;
    int initialReferenceMode_ = 0;
};
