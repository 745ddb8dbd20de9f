// XML description of one accounting file (its id, name, version, writing program, templates, sources
// and facts about its contents), written at every save to <local data>/Corvant/History/<id>.history.
// Attribute texts are given in code page 1252 and stored as UTF-8.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <string>

class FileHistory {
public:
    explicit FileHistory(int formatVersion);
    FileHistory(const FileHistory&) = delete;
    FileHistory& operator=(const FileHistory&) = delete;

    // Sets the root's format version and creates the five empty lists in their order.
    void Init(int formatVersion);

    FileHistory& SetFileId(const std::string& id);
    FileHistory& SetFileName(const std::string& name);
    FileHistory& SetFileVersion(const std::string& version);
    FileHistory& SetSoftware(const std::string& code);

    // List entries: an entry equal in all attributes to an earlier one replaces it at the end.
    FileHistory& SetAbout(const std::string& name, const std::string& value);
    FileHistory& SetAboutInt(const std::string& name, int value);
    // Ignored when the id carries "-99" at its sixth character.
    FileHistory& AddSoftware(const std::string& id, const std::string& version, const std::string& language);
    FileHistory& AddTemplate(const std::string& name, const std::string& id, const std::string& version);
    FileHistory& AddFileSource(const std::string& name, const std::string& id, const std::string& version);

    // The whole document as UTF-8 bytes, declaration included.
    std::string ToXmlString() const;
    // Writes the document, replacing the file; false when it cannot be written.
    bool WriteXmlFile(const std::string& path) const;
    // Writes <local data>/Corvant/History/<id>.history; false without an id, for an id that is not
    // a GUID text (hexadecimal digits, '-' and braces) and when the file cannot be written.
    bool Save() const;

    // Removes from the list its first child whose attributes equal the entry's.
    static void RemoveDuplicate(const boost::property_tree::ptree& entry, boost::property_tree::ptree& list);

private:
    void AppendEntry(const char* list, const char* element, const char* const names[],
                     const std::string* values[], int count);

    boost::property_tree::ptree m_tree;
};
