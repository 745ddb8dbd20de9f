// The program's mode, chosen once at start by the application (by the program's name and its
// settings) and read by the document and the parameter blocks: the municipal mode changes category
// masks, kinds and defaults; the QM mode changes titles.
#pragma once

namespace vizadu {

bool IsNMC();            // municipal mode
void SetNMC(bool on);
bool IsQMMode();         // mode of the integrated suite
void SetQMMode(bool on);

}  // namespace vizadu
