// Help topics: a fixed table maps language, help command and help id to a page of the help pages,
// which lie beside the program as "<program>.<language>.chm" (a folder of HTML pages, or one file)
// and are shown in the user's browser. HasTopic decides whether a dialog shows its Help button.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class TemporaryFileGuard;

namespace Windows {

enum : int { HELP_CONTEXT = 1, HELP_FINDER = 3 };

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
// language code -> help command -> help id -> page ("" when the id has no help)
using HelpTopicTable = std::map<std::string, std::map<int, std::map<int, std::string>>, CaseInsensitiveLess>;

// The program's table: French and German topics.
const HelpTopicTable& GetHelpTopicTable();

// "FR-ch" -> "fr": lower case, first two characters.
std::string MakeLanguageCode(const std::string& text);
// <base without extension>.<code>.chm when it exists; else the first file of that folder whose name
// ends with ".<code>.chm" (case-sensitive); else the first path although it does not exist. An
// empty base stands for the running program.
std::string ResolveHelpPath(const std::string& languageCode, const std::string& basePath);

class HelpService;

// Shows the pages of one help file; a file on a network file system is shown from a private copy
// that goes with the dispatcher.
class HelpDispatcher {
public:
    HelpDispatcher(const std::string& helpFilePath, const HelpService* owner, bool alwaysCopy);
    virtual ~HelpDispatcher();

    // Opens the topic's page; 0 when nothing was shown. A missing topic calls noTopic (when given);
    // a topic without page shows nothing.
    int ShowTopic(const std::string& languageCode, int helpId, int helpCommand, const std::function<void()>& noTopic);

    const std::string& GetPathToShow() const { return m_pathToShow; }

private:
    std::string m_pathToShow;
    const HelpService* m_owner;
    std::unique_ptr<TemporaryFileGuard> m_copy;
};

class HelpService {
public:
    HelpService(const std::string& languageText, const HelpTopicTable* table, const std::string& basePath);
    ~HelpService();

    // Null when the language, the command or the id has no entry.
    const std::string* GetTopic(const std::string& languageCode, int helpId, int helpCommand) const;
    bool HasTopic(const std::string& languageCode, int helpId, int helpCommand) const;
    // Switches language: a new help file path, and the dispatcher of the old one goes.
    void SetHelpFile(const std::string& languageText);
    void ShowTopic(int helpId, int helpCommand, const std::function<void()>& noTopic);

    const std::string& GetLanguageCode() const { return m_languageCode; }
    const std::string& GetHelpFilePath() const { return m_helpFilePath; }
    const HelpDispatcher* GetDispatcher() const { return m_dispatcher.get(); }

private:
    const HelpTopicTable* m_table;
    std::unique_ptr<HelpDispatcher> m_dispatcher;
    std::string m_languageCode;
    std::string m_helpFilePath;
};

}  // namespace Windows
