// The line searches of the search dialogs' criteria: entries of the shown list that answer the entry
// criteria, and account lines whose number and title hold the account criteria's texts.
#pragma once

#include <string>

#include "vizadu/presentations/entry/quick_search.h"
#include "vizadu/view/search_step.h"

class CVedrinDoc;

namespace vfilter {

struct CriteresComptes;

class EntryCriteriaSearch : public vview::LineSearch {
public:
    EntryCriteriaSearch(CVedrinDoc& doc, entryline::CriteresRecherche criteria);
    int Next(int start, int direction, int& first, int& last) override;

private:
    CVedrinDoc& m_doc;
    entryline::CriteresRecherche m_criteria;
};

class AccountCriteriaSearch : public vview::LineSearch {
public:
    AccountCriteriaSearch(CVedrinDoc& doc, const CriteresComptes& criteria);
    int Next(int start, int direction, int& first, int& last) override;

private:
    bool LineMatches(int line);
    CVedrinDoc& m_doc;
    std::string m_title, m_number;  // folded; an empty one is not asked
};

}  // namespace vfilter
