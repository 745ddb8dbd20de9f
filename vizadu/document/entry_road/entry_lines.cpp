// Whole-book questions about entries, line moves and fixed-column import fields.
#include "vizadu/document/entry_road/entry_lines.h"

#include <algorithm>

#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

const Ecriture* EntryAt(const Vizadu* core, int i)
{
    // PtrListAt takes a non-const list; the entry is only read.
    return static_cast<const Ecriture*>(PtrListAt(const_cast<PtrList*>(&core->ecritures), i));
}

// The field's end: to capped at the line and at its first line feed.
std::size_t FinChamp(std::string_view line, std::size_t from, std::size_t to)
{
    // For line "abc\ndef" with from 0 and to 10: end is min(10, 7) = 7, the feed is at 3, so the
    // field ends at 3.
    const std::size_t end = std::min(to, line.size());
    const std::size_t feed = line.find('\n', from);
    return feed == std::string_view::npos ? end : std::min(end, feed);
}

}  // namespace

int MoveMultipleEcriture(CVedrinDoc& doc, int index, int direction, bool wholeMultiple)
{
    Vizadu* core = doc.GetVizadu();
    // Without a core or a current list nothing moves and the document stays unmodified.
    if (core == nullptr || doc.Selection() == nullptr)
        return 0;
    const int moved = vedrin_ecriture_deplace(core, doc.Selection(), index, direction, wholeMultiple);
    if (moved != 0)
        doc.SetModifiedFlag(true);
    return moved;
}

bool HasMultipleMixte(const Vizadu* core)
{
    const int count = core == nullptr ? 0 : core->ecritures.count;
    bool withPlaceholder = false, without = false;
    for (int i = 0; i < count; ++i) {
        const Ecriture& e = *EntryAt(core, i);
        // The two flags restart with each run of adjacent lines sharing a multiple number, so
        // sides are compared within one multiple entry only.
        if (i == 0 || e.multiple != EntryAt(core, i - 1)->multiple)
            withPlaceholder = without = false;
        if (e.multiple == 0)
            continue;
        (e.IsDebitMultiple() ? withPlaceholder : without) = true;
        // Stops at the first multiple entry found mixed.
        if (withPlaceholder && without)
            return true;
    }
    return false;
}

std::int32_t GetDateDerniereEcriture(const Vizadu* core)
{
    // Walks from the last entry down to index 0; an empty or null core gives 0.
    for (int i = core == nullptr ? 0 : core->ecritures.count; i-- > 0;) {
        const Ecriture& e = *EntryAt(core, i);
        if (!e.IsPresaisie())
            return e.date;
    }
    return 0;
}

std::int32_t GetDatePremiereEcriture(const Vizadu* core)
{
    // The largest int32_t, so any real date compares earlier.
    return core == nullptr ? 2147483647 : vedrin_date_premiere_ecriture(core);
}

bool ExtraitChampTexte(std::string_view line, std::string& out, std::size_t from, std::size_t to)
{
    out.clear();
    std::size_t end = FinChamp(line, from, to);
    // Only spaces are trimmed; a tab at the end stays in the field.
    while (end > from && line[end - 1] == ' ')
        --end;
    // A blank or empty field, or from past the end, succeeds with out empty.
    if (end <= from)
        return true;
    // The length is measured after trimming: 300 characters ending in 50 spaces give 250 and pass.
    if (end - from > kChampImportMax)
        return false;
    out.assign(line.substr(from, end - from));
    return true;
}

bool ExtraitChampNombre(std::string_view line, std::string& out, std::size_t from, std::size_t to)
{
    out.clear();
    const std::size_t end = FinChamp(line, from, to);
    // Blanks anywhere are dropped: "1 234,50" becomes "1234,50" before normalising.
    for (std::size_t i = from; i < end; ++i) {
        if (line[i] == ' ' || line[i] == '\t')
            continue;
        // Checked before appending, so the 256th non-blank character refuses the field.
        if (out.size() == kChampImportMax) {
            out.clear();
            return false;
        }
        out += line[i];
    }
    NormaliseNombreTexte(out);
    return true;
}
