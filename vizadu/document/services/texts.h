// The texts that belong to the accounting file rather than to the program: titles, column headers,
// category names and the like, kept once per plan language, stored in the file and fetched for
// display with their placeholders (%[name] or %[name,n]) expanded.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class CDualArchive;
class CVedrinDoc;

// One plan language's texts, one per position of the translatable-text table.
using TextesListe = std::vector<std::string>;
// The default text of a string id in one language.
using ChargeTexte = std::function<std::string(int id)>;

// 313: the entries of the translatable-text table.
int GetTranslatableTextCount();
// The text id and the description id at a position; 0 outside the table.
int GetTranslatableTextId(int position);
int GetTranslatableTextDescId(int position);
// The position of a text id, -1 when the table does not hold it.
int FindTranslatableText(int id);

// Every position takes its default text (the program's strings when no loader is given).
void ResetTextList(TextesListe& list, const ChargeTexte& charge = {});
// Writes the list (count, then id and text per position) or reads one: the list is reset to the
// defaults first, so that a file of an older version holding fewer texts keeps the defaults from its
// count on; storedCount receives the count read.
void TextListSerialize(CDualArchive& ar, TextesListe& list, int& storedCount, const ChargeTexte& charge = {});

// The text of a string id for display: the file's version of a translatable text (its first line,
// with the trailing blanks the default text carries), else the program's text; placeholders expanded.
std::string LoadStringLangue(const CVedrinDoc& doc, const TextesListe& list, int id);
// Replaces the placeholders: the years of the accounting year (",2" keeps two digits), the day and
// month of the current period's bounds and the reference currency. An unknown name stays as the name.
void ExpandTextPlaceholders(const CVedrinDoc& doc, std::string& text);

// The texts the spreadsheet tables may name: the translatable texts (the opening and closing entry
// texts 40412 and 40413 in place of 45400), one line "n\ttext" each, numbered from 1 without gaps; a
// text that starts, after blanks, with the marker "_KO_" (case and accents ignored) is left out.
// Returns 1.
int WriteTranslatableTexts(const CVedrinDoc& doc, const TextesListe& list, std::ostream& file);
