// The shown presentation as plain text for the clipboard: one line per line of the presentation, its
// cells as the view shows them without the blanks that align them, joined by tabs.
#pragma once

namespace vizui {
class CClipboardText;
}
class CVedrinDoc;

namespace vview {

// Writes every line of the shown presentation into the buffer; lines end with CR LF.
void WritePresentationText(CVedrinDoc& doc, vizui::CClipboardText& out);

}  // namespace vview
