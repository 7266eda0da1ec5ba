// Text style sheets: named lists of fields the rich-text engine applies like its "set" command.
#pragma once

#include "platform/files.h"

#include <map>
#include <string>
#include <vector>

namespace tovik {

using platform::BaseDirectory;

// A style: "set", then font, size, line height, red, green, blue, width, opacity, case,
// alignment, space before, space after, first-line indent, left and right indent (trimmed texts,
// possibly empty, possibly fewer than 16).
using TextStyle = std::vector<std::string>;
// Every style is stored under its name as written and under its lower-case name.
using TextStyles = std::map<std::string, TextStyle>;

// Reads the sheet `name` under `root`; an empty map when there is none (logged).
TextStyles loadTextStyles(const std::string& name, BaseDirectory root = BaseDirectory::documents);

} // namespace tovik
