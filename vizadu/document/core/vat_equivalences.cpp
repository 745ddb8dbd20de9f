/*
 * Keeps the document's VAT-code equivalences as a code-to-equivalent map and rebuilds the reverse
 * map after every change, so that lookups in both directions stay in step. The text form is parsed
 * and written line by line, and the standard equivalences are read from the program's folder into
 * a document. When two codes share an equivalent, the reverse map keeps the code that comes last
 * in map order: with A and B both mapped to X, X leads back to B.
 */
#include "vizadu/document/core/vat_equivalences.h"

#include "platform/base/paths.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/text_files.h"

void CEquivalencesTVA::SetEquivalentTVA(const std::string& code, const std::string& equivalent)
{
    if (equivalent.empty())
        m_directes.erase(code);
    else
        m_directes[code] = equivalent;
    RebuildEquivalentsTVA();
}

std::string CEquivalencesTVA::GetEquivalentTVA(const std::string& code) const
{
    const auto it = m_directes.find(code);
    return it == m_directes.end() ? std::string() : it->second;
}

std::string CEquivalencesTVA::GetCodeOfEquivalent(const std::string& equivalent) const
{
    const auto it = m_inverses.find(equivalent);
    return it == m_inverses.end() ? std::string() : it->second;
}

void CEquivalencesTVA::ParseEquivalentsTVA(const std::string& text)
{
    m_directes.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        // Skips lines without a tab, with an empty code or with nothing after the tab. Only the
        // first tab splits, so later tabs stay in the equivalent, and a code repeated on a later
        // line replaces the earlier one.
        if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size()) continue;
        m_directes[line.substr(0, tab)] = line.substr(tab + 1);
    }
    RebuildEquivalentsTVA();
}

std::string CEquivalencesTVA::GetEquivalentsTVATexte() const
{
    std::string text;
    for (const auto& [code, equivalent] : m_directes) text += code + '\t' + equivalent + '\n';
    return text;
}

void CEquivalencesTVA::RebuildEquivalentsTVA()
{
    m_inverses.clear();
    for (const auto& [code, equivalent] : m_directes) m_inverses[equivalent] = code;
}

std::string LitEquivalentsTVAStandard(const std::filesystem::path& file)
{
    std::string text;
    // A failed read gives empty text, which the parse turns into an empty map.
    if (!LitFichierTabule(file.string(), text)) text.clear();
    return text;
}

std::filesystem::path CheminEquivalentsTVAStandard()
{
    const std::filesystem::path folder = plat::ProgramFolder();
    // The file is looked up case-insensitively; when it is not found, the exact-case path is
    // returned anyway.
    return plat::FindCaseInsensitive(folder, "VAT/stdtvaequiv.txt").value_or(folder / "VAT" / "stdtvaequiv.txt");
}

void ChargeEquivalentsTVAStandard(CVedrinDoc& doc)
{
    doc.EquivalencesTVA().ParseEquivalentsTVA(LitEquivalentsTVAStandard(CheminEquivalentsTVAStandard()));
}
