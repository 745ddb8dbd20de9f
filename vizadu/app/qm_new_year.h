// The next year's file that the integrated suite asks for when it starts the program with a base
// file and no new year ("/basedon:" without "/new:"): the base file's books become those of the
// following year, with their balances as opening entries, and are written under the file the
// command line names. The base file itself is never written.
#pragma once

#include <string>

namespace vapp {

class VedrinDocument;

// Turns the open base file's books into the next year's and saves them under path. True when the
// new file was written; false, with the reason traced, when it was not.
bool MakeQmNewYearFile(VedrinDocument& document, const std::string& path);

}  // namespace vapp
