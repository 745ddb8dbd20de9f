// A foreign currency of the document: an identified record of the document's currency list, named by
// its code (code-page text, unique in the list), with its rate for a number of units and the settings
// and texts the file keeps with it. The currency list is the one place the document holds currencies.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vizadu/engine/records/idobject.h"

class CMonnaie : public CIDObject {
public:
    std::uint32_t reglage = 0;                  // currency settings word
    std::array<std::uint32_t, 2> reglages2{};   // further settings
    std::array<std::uint8_t, 256> table{};      // kept as the file holds it
    std::array<std::string, 20> textes;         // code-page texts
    std::uint32_t unite = 1;                    // currency units the rate is given for
    std::int64_t cours = 0;                     // rate, millionths of the base currency
    std::array<std::string, 2> libelles;        // code-page labels

    // Same identifier, code and fields.
    bool operator==(const CMonnaie& other) const
    {
        return GetId() == other.GetId() && GetName() == other.GetName() && reglage == other.reglage &&
               reglages2 == other.reglages2 && table == other.table && textes == other.textes &&
               unite == other.unite && cours == other.cours && libelles == other.libelles;
    }
};
