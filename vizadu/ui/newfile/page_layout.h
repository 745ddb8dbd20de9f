// Building the templates of the new-file wizard pages: every page is 332 x 195 dialog units with its
// picture behind it and its title on the right of the picture's band.
#pragma once

#include <string>

#include "platform/rc/resources.h"

namespace vizui::newwiz {

inline constexpr int kLeft = 100;    // dialog units: where a page's questions start
inline constexpr int kWidth = 224;   // and their width

// Code-page text of a UTF-8 literal.
std::string A(const char* utf8);
// The control hidden: a template of a text kept for the code.
rc::ControlTemplate Hidden(rc::ControlTemplate control);
// An empty page with its picture and its title.
rc::DialogTemplate PageTemplate(const char* titleUtf8);

}  // namespace vizui::newwiz
