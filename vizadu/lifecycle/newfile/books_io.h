// Reading a model or base file into a scratch document and writing a new accounting file, for the
// creation of new files. A new file is written beside its final name and put in place only once
// complete; an existing file is never replaced here.
#pragma once

#include <string>

class CVedrinDoc;

namespace newfile {

// Reads the file as a model (silently, with the model road of the file format); false when it cannot
// be opened or the reader refused it.
bool ChargeModele(CVedrinDoc& doc, const std::string& path, bool municipal = false, bool qm = false);

// Writes the books as a new file at path: 0; 41372 when another program holds the path; 61698 when
// the write failed (no file is left then).
int EcritNouveauFichier(CVedrinDoc& doc, const std::string& path, std::string* errorText = nullptr);

}  // namespace newfile
