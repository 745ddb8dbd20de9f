// The choice of an earlier version of a file among the copies of its backup folder (dialog 333,
// "Restituer une version précédente"): the version saved last, the version closed without saving,
// then the automatic copies from the newest. "Restituer" asks before the current file is replaced,
// unless the file is lost. Nothing is changed on disk: the caller restores the chosen copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kPreviousVersionTemplate = 333;

enum PreviousVersionControl : int {
    kPrevExplanation = 158,  // "... du fichier \"%s\" sont disponibles :"
    kPrevList = 117,
    kPrevAdvanced = 161,
    kPrevAutomatic = 159,    // "Sauvegarde automatique du"
    kPrevQuestion = 162,
    kPrevSaved = 163,        // "Version enregistrée le"
    kPrevUnsaved = 164,      // "Version non enregistrée du"
    kPrevNormalText = 165,
    kPrevAdvancedText = 166,
};

// One copy of the backup folder.
struct BackupCopy {
    std::string name;            // file name in the backup folder
    std::uint64_t size = 0;
    std::int64_t lastWrite = 0;  // file time
};

rc::DialogTemplate PreviousVersionTemplate();

// "%s, %2d. %s %04d, %02d:%02d" with the day and month names of the string table.
std::string FormatVersionDate(std::int64_t fileTime);

class COpenPrecedDlg : public ui::Dialog {
public:
    // copies: newest first; path: the accounting file; noQuestion: restore without asking (a lost file).
    COpenPrecedDlg(std::vector<BackupCopy> copies, std::string path, bool noQuestion, ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // After IDOK: the chosen copy, its date text and its line.
    const BackupCopy& Chosen() const { return chosen_; }
    const std::string& ChosenDate() const { return chosenDate_; }
    const std::string& ChosenLine() const { return chosenLine_; }

private:
    struct Version {
        BackupCopy copy;
        std::string line;
        std::string description;
        std::string date;
    };
    void FillVersions();
    void UpdateRestore();

    std::vector<BackupCopy> copies_;
    std::vector<Version> versions_;
    std::string path_;
    std::string name_;
    bool noQuestion_;
    bool advanced_ = false;
    BackupCopy chosen_;
    std::string chosenDate_;
    std::string chosenLine_;
};

}  // namespace vizui
