// Help service and dispatcher; see help_service.h.
#include "libquessa/help_service.h"

#include "libquessa/fs_utils.h"
#include "libquessa/paths.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"

#include <cctype>
#include <filesystem>
#include <sys/vfs.h>

namespace fs = std::filesystem;

namespace Windows {

namespace {

// The cast to unsigned char keeps tolower defined for bytes above 0x7F.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The path without the extension of its last part.
std::string stripExtension(const std::string& path) {
    // Both separators count, so a dot in a folder name is ignored: "/opt/v1.2/quessa" stays whole,
    // and "/opt/q/quessa.fr.chm" becomes "/opt/q/quessa.fr".
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

bool hasExtension(const std::string& path) { return stripExtension(path) != path; }

// File systems reached over the network, where the help file is copied before it is shown.
bool onNetworkFileSystem(const std::string& path) {
    struct statfs info {};
    // A path that statfs cannot query counts as not on a network file system.
    if (::statfs(path.c_str(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x65735546:  // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
}

}  // namespace

// Both strings are lowered on every comparison, so "FR" and "fr" are the same key of the table.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const { return lower(a) < lower(b); }

std::string MakeLanguageCode(const std::string& text) {
    const std::string code = lower(text);
    // Shorter text is kept whole: "f" stays "f", and "" stays "".
    return code.size() > 2 ? code.substr(0, 2) : code;
}

std::string ResolveHelpPath(const std::string& languageCode, const std::string& basePath) {
    const std::string extension = "." + languageCode + ".chm";
    // Trace: with an empty base, the program "/opt/q/quessa" and the code "fr", there is no
    // extension to strip, so the path becomes "/opt/q/quessa.fr.chm".
    std::string path = basePath.empty() ? plat::ExecutablePath().string() : basePath;
    // SetHelpFile passes "/opt/q/quessa.fr", which this strip turns into "/opt/q/quessa" before
    // ".de.chm" is added. A base like "/x/help.de.chm" ends as "/x/help.de" with no suffix.
    path = stripExtension(path);
    if (!hasExtension(path))
        path += extension;
    std::error_code ec;
    // Errors go into ec, so an unreadable path or folder counts as missing instead of throwing.
    if (fs::exists(path, ec))
        return path;
    const fs::path folder = fs::path(path).parent_path();
    if (fs::is_directory(folder, ec)) {
        // The first hit in directory order wins, and the name test is case-sensitive, unlike the
        // table's language lookup.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(ec) && name.size() >= extension.size() &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
                return entry.path().string();
        }
    }
    // Falls back to the built path even though it does not exist, so the caller always gets a
    // path.
    return path;
}

HelpDispatcher::HelpDispatcher(const std::string& helpFilePath, const HelpService* owner, bool alwaysCopy)
    : m_pathToShow(helpFilePath), m_owner(owner) {
    const CSplitPath split(helpFilePath);
    // Paths with a server part, or on a network file system according to statfs, are copied; any
    // other path is shown in place unless alwaysCopy is set.
    if (!alwaysCopy && split.GetServer().empty() && !onNetworkFileSystem(helpFilePath))
        return;
    // The copy is shown only when it was made whole; otherwise the original is shown.
    try {
        // The copy keeps the file's name and extension in the private temporary folder, and
        // overwrite_existing replaces an earlier copy with the same name.
        const fs::path copy = plat::PrivateTempFolder() / (split.GetFName() + split.GetExt());
        if (fs::copy_file(helpFilePath, copy, fs::copy_options::overwrite_existing)) {
            // The guard deletes the copy when the dispatcher is destroyed, which happens when
            // HelpService switches language or is itself destroyed.
            m_copy = std::make_unique<TemporaryFileGuard>(copy.string());
            m_pathToShow = copy.string();
        }
    } catch (const std::exception&) {
        m_pathToShow = helpFilePath;
    }
}

HelpDispatcher::~HelpDispatcher() = default;

int HelpDispatcher::ShowTopic(const std::string& languageCode, int helpId, int helpCommand,
                              const std::function<void()>& noTopic) {
    // m_owner must outlive the dispatcher; HelpService owns the one it creates, so that one meets
    // this.
    const std::string* page = m_owner->GetTopic(languageCode, helpId, helpCommand);
    if (!page) {
        if (noTopic)
            noTopic();
        // A missing topic and a topic with an empty page both return 0, but only a missing topic
        // calls noTopic.
        return 0;
    }
    if (page->empty())
        return 0;
    // A folder of pages opens the topic's page; a single help file opens as a whole.
    const std::string target = FolderExists(m_pathToShow) ? CombinePath(m_pathToShow, *page) : m_pathToShow;
    return plat::OpenWithShell(target) ? 1 : 0;
}

// Members are set in declaration order; m_languageCode is declared before m_helpFilePath, so
// ResolveHelpPath receives the computed code.
HelpService::HelpService(const std::string& languageText, const HelpTopicTable* table, const std::string& basePath)
    : m_table(table), m_languageCode(MakeLanguageCode(languageText)),
      m_helpFilePath(ResolveHelpPath(m_languageCode, basePath)) {}

HelpService::~HelpService() = default;

const std::string* HelpService::GetTopic(const std::string& languageCode, int helpId, int helpCommand) const {
    // The language lookup uses CaseInsensitiveLess, while the command and the id must match
    // exactly.
    const auto language = m_table->find(languageCode);
    if (language == m_table->end())
        return nullptr;
    const auto command = language->second.find(helpCommand);
    if (command == language->second.end())
        return nullptr;
    const auto topic = command->second.find(helpId);
    return topic == command->second.end() ? nullptr : &topic->second;
}

bool HelpService::HasTopic(const std::string& languageCode, int helpId, int helpCommand) const {
    const std::string* page = GetTopic(languageCode, helpId, helpCommand);
    // An empty page counts as no help, so ids mapped to "" get no Help button.
    return page && !page->empty();
}

void HelpService::SetHelpFile(const std::string& languageText) {
    const std::string code = MakeLanguageCode(languageText);
    // The same code, for example "fr-CH" after "FR", keeps the dispatcher and any copy it made.
    if (code == lower(m_languageCode))
        return;
    m_languageCode = code;
    // Dropping the dispatcher deletes its temporary copy; the next ShowTopic builds a new one for
    // the new path.
    m_dispatcher.reset();
    m_helpFilePath = ResolveHelpPath(m_languageCode, stripExtension(m_helpFilePath));
}

void HelpService::ShowTopic(int helpId, int helpCommand, const std::function<void()>& noTopic) {
    // The dispatcher is built on first use, so no copy is made until help is first shown; its 0 or
    // 1 result is dropped here.
    if (!m_dispatcher)
        m_dispatcher = std::make_unique<HelpDispatcher>(m_helpFilePath, this, false);
    m_dispatcher->ShowTopic(m_languageCode, helpId, helpCommand, noTopic);
}

}  // namespace Windows
