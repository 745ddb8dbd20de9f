// The Options command: shows the Options dialog filled from the settings and the document, and applies
// what the user chose (the table folder, the download options, one or several reference currencies).
#pragma once

#include "platform/ui/window.h"

class CMainDoc;
class CTCCLister;

// True when the user confirmed the dialog.
bool RunOptions(CMainDoc& doc, CTCCLister& lister, ui::Window* owner = nullptr);
