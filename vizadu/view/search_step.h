// The search steps of the next and previous commands: from the selected line (or the last hit) to the
// next line that matches the search criteria, wrapping once around the presentation before telling
// the user that nothing was found; the hit becomes the view's selection.
#pragma once

#include <string>

class CVedrinDoc;

namespace vview {

class CVedrinView;

// A search of the shown presentation's lines.
class LineSearch {
public:
    virtual ~LineSearch() = default;
    // The first hit after start (exclusive) in direction +1 or -1: 0 with its first and last line,
    // else non-zero.
    virtual int Next(int start, int direction, int& first, int& last) = 0;
};

// Lines whose cell texts hold a text, compared without regard to case.
class CellTextSearch : public LineSearch {
public:
    CellTextSearch(CVedrinDoc& doc, std::string text);
    int Next(int start, int direction, int& first, int& last) override;

private:
    bool LineMatches(int line);
    CVedrinDoc& m_doc;
    std::string m_text;
};

class SearchStepper {
public:
    // direction 0 forward, 1 backward, any other value does nothing; search null for a presentation
    // without search criteria. Answers whether a hit was selected; after one wrap without hit the
    // message 41207 is shown.
    bool SearchStep(int direction, CVedrinView& view, LineSearch* search);
    // Whether a step ran since the last filter change; the filter command clears it.
    bool HasSearchRun() const { return m_searchRan; }
    void ClearSearchRun() { m_searchRan = false; }

private:
    bool m_searchRan = false;
    int m_lastHit = -1;
};

}  // namespace vview
