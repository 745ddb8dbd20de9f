// The installation script reader.
#include "install/script_reader.h"

#include <fstream>

#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/script_checks.h"
#include "install/split_fields.h"
#include "install/text_utils.h"
#include "platform/base/cformat.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Longer physical lines are cut into pieces of this length, and each piece is read as a separate
// script line. A 600-character line gives pieces of 254, 254 and 92.
constexpr std::size_t kLineLength = 254;

// Names that a [STRINGS] definition may not take; the comparison in AddStringDefinition is
// case-sensitive.
constexpr const char* kReservedNames[] = {"PROGFILES", "ROOTDRIVE", "DSTPATH", "SRCPATH", "WRKPATH", "EXEMPLEPATH",
                                          "USER1", "USER2", "VERSION", "SYSTEM", "WINDOWS", "DRIVERS", "FONTDIR",
                                          "COMFILESPATH", "SOFTNAME", "VERSIONMAJOR", "VERSIONMINOR", "ESTIMATEDSIZE"};

// Blocks do not nest: #endif always returns to Active. SkippingTaken follows the #else of a true
// #if, and SkippingFalse covers the lines after a false #if up to its #else.
enum class Block { Active, SkippingTaken, SkippingFalse };
enum class HeaderResult { Recognised, Failed, OtherLanguage, NoHeader };

// The physical lines of a file, each cut into pieces of at most 254 characters as a fixed buffer
// reads them; the line feed is removed and a last line without one keeps all its characters.
std::vector<std::string> ReadPieces(std::istream& in)
{
    std::vector<std::string> pieces;
    std::string line;
    while (std::getline(in, line)) {
        // A carriage return before the line feed is dropped, so CRLF files read like LF files.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A blank line stays as one empty piece; the substr loop below would otherwise add nothing
        // for it.
        if (line.empty()) {
            pieces.emplace_back();
            continue;
        }
        for (std::size_t at = 0; at < line.size(); at += kLineLength)
            pieces.push_back(line.substr(at, kLineLength));
    }
    return pieces;
}

std::string CleanLine(std::string line)
{
    // Each 0xA0 byte becomes a space before the comment is cut and the line is trimmed.
    for (char& c : line)
        if (static_cast<unsigned char>(c) == 0xA0)
            c = ' ';
    // Everything from the first ';' on is dropped, including a ';' inside quotes.
    if (const std::size_t semicolon = line.find(';'); semicolon != std::string::npos)
        line.erase(semicolon);
    // Only spaces are trimmed here, not tabs; a line of spaces becomes empty.
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = line.find_last_not_of(' ');
    return line.substr(first, last - first + 1);
}

bool HasOldVersionPlaceholder(const std::string& line)
{
    for (std::size_t at = line.find("%VERSION"); at != std::string::npos; at = line.find("%VERSION", at + 1)) {
        const std::size_t after = at + 8;
        // Only "%VERSION" at the end of the line or before a space counts, so "%VERSIONMAJOR%" and
        // "%VERSION%" pass.
        if (after == line.size() || line[after] == ' ')
            return true;
    }
    return false;
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const std::string p(prefix);
    // "#IF" and "#If" match as well as "#if".
    return text.size() >= p.size() && EqualsNoCase(text.substr(0, p.size()), p);
}

class Reader {
public:
    explicit Reader(InstallApp& app) : app_(app), script_(app.script) {}

    int Read()
    {
        // Each reading starts from empty sections and from the initial declared condition names.
        script_.ClearForReading();
        script_.declaredConditions = script_.initialDeclaredConditions;
        if (app_.scriptPath.empty())
            app_.scriptPath = app_.sourceFolder + "Install.ini";
        std::ifstream in(DiskPath(app_.scriptPath), std::ios::binary);
        if (!in) {
            app_.log.Print("%s :fichier pas trouv\xE9\n", app_.scriptPath.c_str());
            ShowFatalScriptError(app_, app_.FormatString(41015, {app_.scriptPath}));
            return 1;
        }
        int lineNumber = 0;
        for (const std::string& raw : ReadPieces(in)) {
            const std::string line = CleanLine(raw);
            ++lineNumber;
            ++script_.linesRead;
            // Tested before the #if handling, so an old placeholder fails the reading even inside
            // a skipped block. The number reported counts pieces, not physical lines.
            if (HasOldVersionPlaceholder(line)) {
                char number[16];
                std::snprintf(number, sizeof number, "%d", lineNumber);
                ShowScriptError(app_, std::string("Ancien placeholder \"%VERSION\" utilis\xE9" "e \xE0 la ligne ") + number);
                return 1;
            }
            // The #if line itself is tested in any block state. A true condition leaves the state
            // as it was, and a false one starts skipping.
            if (StartsWithNoCase(line, "#if")) {
                if (!TestCondition(app_, line))
                    block_ = Block::SkippingFalse;
                continue;
            }
            if (StartsWithNoCase(line, "#else")) {
                // #else after a false #if resumes storing; after a true #if, or in any other
                // state, it starts skipping.
                block_ = block_ == Block::SkippingFalse ? Block::Active : Block::SkippingTaken;
                continue;
            }
            if (StartsWithNoCase(line, "#endif")) {
                block_ = Block::Active;
                continue;
            }
            if (block_ != Block::Active)
                continue;
            // A line starting with '[' is either a header, a header of another language, or a
            // fatal unknown command.
            if (!line.empty() && line[0] == '[') {
                const HeaderResult result = RecognizeHeader(line);
                if (result == HeaderResult::Failed)
                    return 1;
                // [END]-type headers set ended_ in Open; the remaining lines are not read, but the
                // checks below still run.
                if (ended_)
                    break;
                if (result != HeaderResult::NoHeader)
                    continue;
            }
            if (!Store(line))
                return 1;
        }
        // [XNAME] is joined to [SOFTNAME] only once all lines are read, so section order does not
        // matter.
        const std::string& xname = script_.Text("[XNAME]");
        if (!xname.empty())
            script_.Text("[SOFTNAME]") += " " + xname;
        return RunScriptChecks(app_);
    }

private:
    HeaderResult RecognizeHeader(const std::string& line)
    {
        for (const Keyword& keyword : KeywordTable()) {
            const std::string name(keyword.name);
            // The language variant inserts ".<letter>" before the bracket: with language 'D',
            // "[TITLE]" also matches "[TITLE.D]". Both comparisons ignore case.
            const std::string variant = name.substr(0, name.size() - 1) + "." + app_.language + "]";
            if (!EqualsNoCase(line, name) && !EqualsNoCase(line, variant))
                continue;
            Open(keyword);
            return HeaderResult::Recognised;
        }
        const std::size_t n = line.size();
        // A ".<letter>]" header in the current language that matches no keyword is fatal.
        if (n >= 3 && line[n - 3] == '.' && line[n - 2] == app_.language) {
            ShowFatalScriptError(app_, app_.String(41028) + line);
            return HeaderResult::Failed;
        }
        // A header for another language ignores its lines up to the next header.
        if (n >= 3 && line[n - 3] == '.') {
            current_ = nullptr;
            ignoring_ = true;
            return HeaderResult::OtherLanguage;
        }
        ShowScriptError(app_, "Commande inconnue: " + line);
        return HeaderResult::Failed;
    }

    void Open(const Keyword& keyword)
    {
        ignoring_ = false;
        firstLineTaken_ = false;
        current_ = &keyword;
        // The network choice is read when the header is opened, so a [NETINSTALL] header takes
        // effect only for twin sections after it.
        const bool network = script_.Flag("[NETINSTALL]");
        switch (keyword.storage) {
        case Storage::Flag:
            script_.SetFlag(keyword.member, true);
            if (keyword.name == "[PUREX]")
                script_.sixtyFourBitRegistry = true;
            break;
        case Storage::ListAndFlag:
            script_.SetFlag(keyword.member, true);
            break;
        case Storage::End:
            ended_ = true;
            break;
        default:
            break;
        }
        // The title marker is set at the header even when the network rule then ignores its lines.
        if (keyword.name == "[TITLE]" || keyword.name == "[TITLENET]")
            script_.markers.title = true;
        // Network twins: the plain section is ignored in a network installation, the ...NET one outside.
        if ((keyword.net == NetRule::LocalOnly && network) || (keyword.net == NetRule::NetOnly && !network))
            ignoring_ = true;
    }

    bool Store(const std::string& line)
    {
        // Lines before the first header, in another language's section or in a section ignored by
        // the network rule, are dropped.
        if (!current_ || ignoring_)
            return true;
        const Keyword& k = *current_;
        const std::string member(k.member);
        const bool keepsBlanks = k.storage == Storage::ListKeepBlanks || k.storage == Storage::JoinedAfter ||
                                 k.storage == Storage::JoinedBlanks;
        // Blank lines reach the store only for the three storages that keep blanks.
        if (line.empty() && !keepsBlanks)
            return true;
        switch (k.storage) {
        case Storage::List:
        case Storage::ListKeepBlanks:
        case Storage::ListAndFlag:
            // [FILES] lines go through ExpandFileLine and set no marker.
            if (k.name == "[FILES]") {
                ExpandFileLine(app_, line);
                break;
            }
            // Fewer than seven comma-separated fields shows the fatal box for [REGISTEREXT].
            if (k.name == "[REGISTEREXT]" && SplitFields(line, ",").size() < 7)
                ShowFatalScriptError(app_, "[REGISTEREXT]: nb. de param\xE8tres < 7");
            script_.List(member).push_back(line);
            MarkList(k);
            break;
        case Storage::Text:
            // Each data line replaces the text, so the last one wins; [DEFAULTDIR] is expanded as
            // it is stored.
            script_.Text(member) = member == "[DEFAULTDIR]" ? app_.Expand(line) : line;
            if (member == "[UNINSTALLFILE]")
                script_.markers.uninstallFile = true;
            if (member == "[DEFAULTDIR]")
                script_.markers.defaultDir = true;
            break;
        case Storage::FirstLine:
            // firstLineTaken_ is reset in Open, so each occurrence of the header keeps its own
            // first line.
            if (!firstLineTaken_)
                script_.Text(member) = line;
            firstLineTaken_ = true;
            break;
        case Storage::Joined:
        case Storage::JoinedBlanks:
            // Lines "a" and "b" give "a\nb\n".
            script_.Text(member) += line + "\n";
            break;
        case Storage::JoinedAfter: {
            std::string& text = script_.Text(member);
            // Lines "a", "" and "b" give "a\n\nb", with no line feed at the end.
            if (!text.empty())
                text += "\n";
            text += line;
            break;
        }
        case Storage::Number:
            script_.SetNumber(member, static_cast<int>(ParseLeadingInt(line)));
            if (member == "[SIZE]")
                script_.markers.size = true;
            break;
        case Storage::Patch:
            // A line of exactly 100 characters goes to patchList; any other length replaces the
            // patch text and marks the patch text as read.
            if (line.size() == 100) {
                script_.patchList.push_back(line);
            } else {
                script_.Text(member) = line;
                script_.markers.patchText = true;
            }
            script_.updatePackage = true;
            break;
        case Storage::Definitions:
            return AddStringDefinition(app_, line);
        case Storage::Letter:
            // Safe to index because blank lines never reach Letter. The new letter applies to the
            // language variants of the headers that follow.
            app_.language = line[0];
            break;
        case Storage::Colors: {
            const auto fields = SplitFields(line, ",");
            // Only the first three fields are used; missing ones keep their earlier values.
            for (std::size_t i = 0; i < 3 && i < fields.size(); ++i)
                script_.colors[i] = static_cast<int>(ParseLeadingInt(fields[i]));
            break;
        }
        case Storage::IncludeFile:
            return IncludeLicenceText(line);
        case Storage::ChkSoft:
            // The line is kept both as the text and in the list of the section.
            script_.Text(member) = line;
            script_.List(member).push_back(line);
            script_.updatePackage = true;
            script_.markers.addonMode = true;
            script_.SetFlag("[SEARCHINSTALL]", true);
            break;
        case Storage::Flag:
        case Storage::Ignored:
        case Storage::End:
            break;
        }
        return true;
    }

    void MarkList(const Keyword& k)
    {
        if (k.name == "[WORKINGDIRTEXT]")
            script_.markers.workingDirText = script_.markers.dialogText = true;
        else if (k.name == "[INSTALLDIRTEXT]")
            script_.markers.installDirText = script_.markers.dialogText = true;
        else if (k.name == "[SUCCESSTEXT]")
            script_.markers.dialogText = true;
        else if (k.name == "[EXTENSIONONLY]")
            script_.markers.addonMode = true;
        else if (k.name == "[ADDON]")
            script_.noVersionValues = true;
    }

    bool IncludeLicenceText(const std::string& name)
    {
        const std::string path = app_.SourcePath(name);
        std::ifstream in(DiskPath(path), std::ios::binary);
        if (!in) {
            ShowFatalScriptError(app_, "Le fichier\n" + path + "\nne peut pas \xEAtre lu");
            return false;
        }
        // Included lines are cut into pieces but not cleaned: ';' and blanks stay, and blank lines
        // are kept.
        for (std::string piece : ReadPieces(in)) {
            for (char& c : piece)
                if (static_cast<unsigned char>(c) == 0xA0)
                    c = ' ';
            script_.List("[LICENSETEXT]").push_back(piece);
        }
        return true;
    }

    InstallApp& app_;
    Script& script_;
    // Null until the first recognised header and after a header of another language.
    const Keyword* current_ = nullptr;
    bool ignoring_ = false;
    bool firstLineTaken_ = false;
    bool ended_ = false;
    Block block_ = Block::Active;
};

}  // namespace

int ReadScript(InstallApp& app)
{
    return Reader(app).Read();
}

// "#if" with no blank is true, and so is any condition starting with "_WIN32". Otherwise every
// name must be declared. The line is true when any true name is among them: with declared "|A|B|"
// and true "|B|", "#if A|B" is true and "#if A" is false.
bool TestCondition(InstallApp& app, const std::string& line)
{
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return true;
    const std::string condition = line.substr(blank + 1);
    if (StartsWith(condition, "_WIN32"))
        return true;
    const std::string names = "|" + condition + "|";
    for (const std::string& name : SplitFields(condition, "|")) {
        if (name.empty() || name.find_first_of(" \t") != std::string::npos ||
            app.script.declaredConditions.find("|" + name + "|") == std::string::npos) {
            ShowFatalScriptError(app, "Expression incorrecte:\n" + line);
            return false;
        }
    }
    // Blanks inside the condition make it incorrect even where the splitter trims them.
    if (condition.find_first_of(" \t") != std::string::npos) {
        ShowFatalScriptError(app, "Expression incorrecte:\n" + line);
        return false;
    }
    const std::string& trueNames = app.script.trueConditions;
    // Starts after the leading '|' and walks each '|'-enclosed true name; empty names from "||"
    // are skipped by end > start.
    for (std::size_t start = 1; start < trueNames.size();) {
        const std::size_t end = trueNames.find('|', start);
        if (end == std::string::npos)
            break;
        if (end > start && names.find("|" + trueNames.substr(start, end - start) + "|") != std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

bool AddStringDefinition(InstallApp& app, const std::string& line)
{
    // Exactly one '=' outside quotes: "A=B=C" is refused, while "A=\"x=y\"" gives two fields.
    const auto fields = SplitFields(line, "=");
    if (fields.size() != 2) {
        app.MessageBox("Incorrect string definition:\n" + line, ui::MB_OK);
        return false;
    }
    for (const char* reserved : kReservedNames) {
        if (fields[0] == reserved) {
            app.MessageBox("Incorrect string definition\n%" + fields[0] + "% is reserved", ui::MB_OK);
            return false;
        }
    }
    // The whole line is stored, not the split fields.
    app.script.List("[STRINGS]").push_back(line);
    return true;
}

void ExpandFileLine(InstallApp& app, const std::string& line)
{
    auto& files = app.script.List("[FILES]");
    const std::size_t star = line.find('*');
    if (star == std::string::npos) {
        files.push_back(line);
        return;
    }
    // The folder part of the text before '*' is kept as typed: for "bin\*.dll,A,0" the prefix is
    // "bin\".
    const std::string prefixText = line.substr(0, star);
    const std::size_t lastSeparator = prefixText.find_last_of("\\/");
    const std::string prefix = lastSeparator == std::string::npos ? std::string() : prefixText.substr(0, lastSeparator + 1);
    const auto fields = SplitFields(line, ",");
    if (fields.empty())
        return;
    const std::string pattern = app.SourcePath(fields[0]);
    const std::size_t patternSeparator = pattern.find_last_of("\\/");
    const std::filesystem::path folder = DiskPath(pattern.substr(0, patternSeparator));
    // Entries whose names start with '.' are skipped.
    for (const plat::FileEntry& entry :
         plat::ListFolder(folder, plat::AnsiToUtf8(pattern.substr(patternSeparator + 1)), plat::ListKind::kFiles)) {
        if (entry.name.empty() || entry.name[0] == '.')
            continue;
        std::string expanded = prefix + plat::Utf8ToAnsi(entry.name);
        // The middle fields are copied and the last field is replaced by the file size. With
        // "bin\*.dll,A,B,0" and a 1200-byte x.dll, this gives "bin\x.dll,A,B,1200".
        for (std::size_t i = 1; i + 1 < fields.size(); ++i)
            expanded += "," + fields[i];
        expanded += "," + plat::FormatC("%lld", static_cast<long long>(entry.size));
        files.push_back(expanded);
    }
}

}  // namespace inst
