/*
 * Formats six-decimal amounts through the engine's amount formatters: one in the document's format
 * with optional stripping of trailing zeros, one in the plain form.
 */
#include "vizadu/presentations/rate_texts.h"

#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace pres {

std::string FormatMontantSansZeros(const CVedrinDoc& doc, Montant value, bool strip)
{
    std::string text;
    MontantToCStringFmt(doc.Formats().montant, value, &text, 6, true);
    if (!strip) return text;
    const char point = doc.Formats().montant.decimalChar;
    while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != point) text.pop_back();
    return text;
}

std::string CoursToCString(Montant rate)
{
    std::string text;
    MontantToCStringAssign(rate, &text, 6);
    return text;
}

}  // namespace pres
