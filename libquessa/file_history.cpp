// Building and writing the XML file history.
#include "libquessa/file_history.h"

#include "libquessa/paths.h"
#include "platform/base/text.h"

#include <boost/property_tree/xml_parser.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pt = boost::property_tree;

namespace {

// kRoot names the document element; kAttrs is the ptree child under which the XML writer stores
// attributes.
const char kRoot[] = "FileDescription";
const char kAttrs[] = "<xmlattr>";

// Indents by two spaces and names utf-8 in the declaration; the setters have already converted the
// values to UTF-8.
pt::xml_writer_settings<std::string> writerSettings() { return pt::xml_writer_settings<std::string>(' ', 2, "utf-8"); }

// The writer stores a GUID text; anything else could lead the file name out of the history folder.
bool isGuidText(const std::string& id) {
    // Only hexadecimal digits, '-', '{' and '}' pass, so "{a7f3-01}" is accepted while "../x"
    // fails at its first '.'; the empty id fails on the return.
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-' && c != '{' && c != '}')
            return false;
    return !id.empty();
}

}  // namespace

FileHistory::FileHistory(int formatVersion) { Init(formatVersion); }

void FileHistory::Init(int formatVersion) {
    // put_child replaces any existing root, so a second Init drops every attribute and list set
    // before it.
    pt::ptree& root = m_tree.put_child(kRoot, pt::ptree());
    root.put(pt::ptree::path_type("<xmlattr>.ver", '.'), std::to_string(formatVersion));
    // push_back keeps the five lists as separate children in this order even while empty. The
    // setters rely on them existing, since get_child throws ptree_bad_path for a missing child.
    for (const char* list : {"File", "Softwares", "Templates", "FileSources", "About"})
        root.push_back({list, pt::ptree()});
}

FileHistory& FileHistory::SetFileId(const std::string& id) {
    // Init pushed this "File" first under the root, so it is the one found here; the template and
    // source entries are also "File" elements, but they sit inside their own lists.
    m_tree.get_child(kRoot).get_child("File").put("<xmlattr>.id", plat::AnsiToUtf8(id));
    return *this;
}

FileHistory& FileHistory::SetFileName(const std::string& name) {
    m_tree.get_child(kRoot).get_child("File").put("<xmlattr>.name", plat::AnsiToUtf8(name));
    return *this;
}

FileHistory& FileHistory::SetFileVersion(const std::string& version) {
    m_tree.get_child(kRoot).get_child("File").put("<xmlattr>.ver", plat::AnsiToUtf8(version));
    return *this;
}

FileHistory& FileHistory::SetSoftware(const std::string& code) {
    m_tree.get_child(kRoot).put("<xmlattr>.soft", plat::AnsiToUtf8(code));
    return *this;
}

void FileHistory::AppendEntry(const char* list, const char* element, const char* const names[],
                              const std::string* values[], int count) {
    pt::ptree entry;
    pt::ptree& attrs = entry.put_child(kAttrs, pt::ptree());
    for (int i = 0; i < count; ++i)
        attrs.push_back({names[i], pt::ptree(plat::AnsiToUtf8(*values[i]))});
    pt::ptree& target = m_tree.get_child(kRoot).get_child(list);
    // Removing before appending moves a repeat to the end: SetAbout("Pages", "3") on the list
    // Data(Pages,3), Data(Lines,9) leaves Data(Lines,9), Data(Pages,3).
    RemoveDuplicate(entry, target);
    target.push_back({element, entry});
}

FileHistory& FileHistory::SetAbout(const std::string& name, const std::string& value) {
    static const char* const names[] = {"name", "value"};
    const std::string* values[] = {&name, &value};
    AppendEntry("About", "Data", names, values, 2);
    return *this;
}

// The value becomes decimal text, so SetAboutInt("Pages", 3) equals SetAbout("Pages", "3") and
// replaces it.
FileHistory& FileHistory::SetAboutInt(const std::string& name, int value) { return SetAbout(name, std::to_string(value)); }

FileHistory& FileHistory::AddSoftware(const std::string& id, const std::string& version, const std::string& language) {
    // Placeholder entries of the software list carry "-99" right after their five-letter code.
    if (id.find("-99") == 5)
        return *this;
    static const char* const names[] = {"id", "ver", "lang"};
    const std::string* values[] = {&id, &version, &language};
    AppendEntry("Softwares", "Software", names, values, 3);
    return *this;
}

FileHistory& FileHistory::AddTemplate(const std::string& name, const std::string& id, const std::string& version) {
    static const char* const names[] = {"name", "id", "ver"};
    const std::string* values[] = {&name, &id, &version};
    AppendEntry("Templates", "File", names, values, 3);
    return *this;
}

FileHistory& FileHistory::AddFileSource(const std::string& name, const std::string& id, const std::string& version) {
    static const char* const names[] = {"name", "id", "ver"};
    const std::string* values[] = {&name, &id, &version};
    AppendEntry("FileSources", "File", names, values, 3);
    return *this;
}

void FileHistory::RemoveDuplicate(const pt::ptree& entry, pt::ptree& list) {
    // An empty tree stands in for a missing attribute node, so an entry without attributes matches
    // a child that has none.
    const pt::ptree empty;
    const auto entryAttrs = entry.get_child_optional(kAttrs);
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Only attributes are compared, not element names. Only the first match goes: the loop
        // returns right after erase, which invalidates the iterator.
        const auto childAttrs = it->second.get_child_optional(kAttrs);
        // ptree's equality compares size, own value and the children pairwise in order.
        if ((childAttrs ? *childAttrs : empty) == (entryAttrs ? *entryAttrs : empty)) {
            list.erase(it);
            return;
        }
    }
}

std::string FileHistory::ToXmlString() const {
    std::ostringstream out;
    pt::write_xml(out, m_tree, writerSettings());
    return out.str();
}

bool FileHistory::WriteXmlFile(const std::string& path) const {
    try {
        // Binary mode writes the UTF-8 bytes unchanged; trunc empties any existing file first.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        pt::write_xml(out, m_tree, writerSettings());
        out.flush();
        // Checking the stream after flush catches write errors that only show once the buffer is
        // handed on.
        return static_cast<bool>(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool FileHistory::Save() const {
    // A missing id reads as "", which isGuidText rejects.
    const std::string id = m_tree.get<std::string>("FileDescription.File.<xmlattr>.id", "");
    if (!isGuidText(id))
        return false;
    const std::string folder = GetFolderPath(CSIDL_LOCAL_APPDATA) + "Corvant/History/";
    std::error_code ec;
    // With an error code, a folder that already exists is no error; any other failure returns
    // false before a file is tried.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;
    // For example, the id "{a7f3-01}" is written to the folder as "{a7f3-01}.history".
    return WriteXmlFile(folder + id + ".history");
}
