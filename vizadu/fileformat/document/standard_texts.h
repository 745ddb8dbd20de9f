// The standard texts a file keeps in the language it was made in: the discount words and the text of
// the entry that carries the previous year's result forward. When the chart has several plan
// languages and those texts are still some interface language's defaults, they follow the current
// plan language.
#pragma once

#include <array>

#include "platform/rc/module.h"

class CVedrinDoc;

namespace fileformat {

// The resource modules of the interface languages 0 French, 1 German and 2 English; null for one
// that could not be loaded.
using InterfaceLanguages = std::array<rc::ModulePtr, 3>;

// French from the program's own resources, German and English from their libraries beside the
// program.
InterfaceLanguages LoadInterfaceLanguages();

// Only with more than one plan language. When all three languages are loaded, discount words that
// are, in any order, the defaults of another interface language become the defaults of the current
// plan language (in their own order). With a current plan language other than 0 that is loaded, a
// carry-forward text equal to the French default takes that language's. A text a library lacks is
// the French one, as every resource lookup falls back to it.
void LocalizeStandardTexts(CVedrinDoc& doc, const InterfaceLanguages& languages);

}  // namespace fileformat
