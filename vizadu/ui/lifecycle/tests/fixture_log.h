// The fixture change log of the browser's tests.
#pragma once

#include <string>
#include <vector>

#include "vizadu/lifecycle/change_log.h"

namespace vizuitest {

inline std::vector<std::string> FixtureLogLines()
{
    return lifecycle::ReadChangeLogLines(std::string(VIZADU_UI_LIFECYCLE_FIXTURES) + "/fixture.vdqlog");
}

}  // namespace vizuitest
