// A text cut into fields at delimiter characters: the command line of Faultpost and the line counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SplitList : public std::vector<std::string> {
public:
    // Replaces the fields with those of `text`: the runs between delimiters, so that consecutive
    // delimiters give empty fields and a leading delimiter an empty first field; a final delimiter
    // adds no empty field after it, and an empty text gives none at all. "a||b" -> a, "", b;
    // "a|b|" -> a, b; "|" -> "".
    void Split(std::string_view text, std::string_view delimiters);
};
