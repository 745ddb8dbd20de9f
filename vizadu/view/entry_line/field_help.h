// F2 in the entry line ("Aide pour remplir le champ") and the calculator command: the
// picker of the focused field fills it and the focus moves on; the calculator started from an amount,
// foreign-amount, amount-due or quantity field computes from its amount and writes the result back.
#pragma once

#include <functional>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

class CVedrinWdoDown;

// What the pickers ask of the program: a dialog runs modally (DoModal unless set, for tests that
// script it).
struct FieldHelpHooks {
    std::function<int(ui::Dialog& dialog)> runModal;
};

// F2: the picker of the focused field of the journal or the chart; false when the field has none, is
// locked (or no field has the
// focus), and nothing happens then.
bool HelpField(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks = {});
// The calculator on one of the amount fields (106, 110, 112, 130): ui::IDOK when the result went into
// the field, which then passes the focus on; on Cancel the focus comes back to the field.
int RunFieldCalculator(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, const FieldHelpHooks& hooks = {});
// The calculator command: in the journal from the preferred field into the preferred field (both
// remembered with the books), elsewhere on its own.
int RunCalculatorCommand(CVedrinWdoDown* line, CVedrinDoc& doc, const FieldHelpHooks& hooks = {});

}  // namespace ventry
