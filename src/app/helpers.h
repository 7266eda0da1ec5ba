// Small operations the screens share: article clean-up, week colours, url encoding, spacers.
#pragma once

#include <optional>
#include <string>

namespace app {

// The clean-up every HTML text goes through just before layout: no-break spaces become plain
// ones and narrow no-break spaces keep inline tags from touching the words around them.
std::string fixUpContent(const std::string& text);

// Percent-encoding for share addresses: line feeds become CR LF, every byte but ASCII letters,
// digits and spaces becomes %XX, spaces become %20.
std::string url_encode(const std::string& text);
std::optional<std::string> url_encode(const std::optional<std::string>& text);

} // namespace app
