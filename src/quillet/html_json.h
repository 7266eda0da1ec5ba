// The parse tree as one JSON document: an element is {"tag", "attr", "children"}, a text run a
// string; bytes that are not UTF-8 are written as U+FFFD.
#pragma once

#include "quillet/html.h"

#include <string>

namespace quillet::html {

// Written without recursion, so trees of any depth print.
std::string toJson(const Element& root);

} // namespace quillet::html
