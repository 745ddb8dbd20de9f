// The proposals of the entry line's auto-completion: accounts, entry texts, groups and references,
// gathered from the books and grown as entries are stored. The entry texts typed in the file can be
// kept from one opening to the next; only those kept texts belong in the file.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CVedrinDoc;
struct Ecriture;

class CEntryCompletion {
public:
    explicit CEntryCompletion(CVedrinDoc& doc) : m_doc(doc) {}

    // "... <écriture multiple>" first, then every account that may take entries.
    void BuildCompteCompletion(int width);
    // "code   title" of every cost centre of the document, in list order.
    void BuildCentreCompletion();
    // The proposals of an entry-line control: in the journal 102, 103 and 108 the accounts, 105 the
    // texts, 132 the groups, 133 the references; in a statement 103 the groups, 104 the references;
    // any other control and presentation the cost centres.
    const std::vector<std::string>& GetCompletionList(int controlId) const;
    // Texts, groups and references of every entry of the books.
    void CollectGroupesReferences();
    // A stored entry's text, group and reference join the lists; with linkedOnly only the sets grow
    // for a line of the VAT-linked run whose text was added last.
    void AddEcritureToLists(const Ecriture& entry, bool linkedOnly);
    void AddGroupeReferenceToLists(const Ecriture& entry, bool setsOnly);
    // Before a new year's file: the texts seen become the kept ones when the flag says so.
    void KeepTypedTexts();

    void SetGarderTextes(bool on) { m_garderTextes = on; }
    std::set<std::string>& TextesGardes() { return m_gardes; }
    const std::vector<std::string>& Comptes() const { return m_comptes; }
    const std::vector<std::string>& Textes() const { return m_textes; }
    const std::vector<std::string>& Groupes() const { return m_groupes; }
    const std::vector<std::string>& References() const { return m_references; }
    const std::vector<std::string>& Centres() const { return m_centres; }

private:
    CVedrinDoc& m_doc;
    std::vector<std::string> m_comptes, m_textes, m_groupes, m_references, m_centres;
    std::set<std::string> m_vus, m_gardes, m_setGroupes, m_setReferences;
    std::int32_t m_dernierLien = 0;   // VAT link of the last entry whose text was added
    bool m_garderTextes = false;
};
