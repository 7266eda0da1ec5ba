#include "tovik/text_styles.h"

#include "platform/log.h"
#include "tovik/files.h"
#include "tovik/text.h"

namespace tovik {

TextStyles loadTextStyles(const std::string& name, BaseDirectory root) {
    TextStyles styles;
    if (name.empty()) {
        return styles;
    }
    auto path = platform::pathForFile(name, root);
    if (!path) {
        platform::log("WARNING: missing file \t" + name);
        return styles;
    }
    auto table = loadTableFromFile(*path, "\n");
    if (!table) {
        return styles;
    }
    // Names written in lower case come last, so they hold their lower-case entry over any
    // spelling that differs only in letter case.
    for (const auto& [styleName, value] : *table) {
        styles[setCase("lowercase", styleName)] = split("set," + value, ",", true);
    }
    for (const auto& [styleName, value] : *table) {
        styles[styleName] = split("set," + value, ",", true);
    }
    return styles;
}

} // namespace tovik
