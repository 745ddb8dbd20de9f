/*
 * Cuts a text into fields at any of the given delimiter characters.
 */
#include "faultpost/split_list.h"

void SplitList::Split(std::string_view text, std::string_view delimiters) {
    clear();
    std::size_t start = 0;
    // The loop stops when start reaches the end, so a text ending in a delimiter gets no empty
    // field after it.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) {
            emplace_back(text.substr(start));
            return;
        }
        emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}
