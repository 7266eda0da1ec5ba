/*
 * Cuts script lines into words and decodes their escapes, numbers and documents paths. The
 * functions share no state and leave their input unchanged. A part that is not there comes back as
 * an empty string or an empty optional.
 */
#include "cli/drive_words.h"

#include "tovik/utf8.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

namespace cli::drive {

namespace {
// The blanks that separate words, as the word splitting below knows them.
constexpr const char* blanks = " \t\r\n\v\f";
} // namespace

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // A non-blank exists here, so the second search cannot fail. In "  ab " the first is at 2 and
    // the last at 3, which takes two characters.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Cuts the original text instead of joining split words, so inner blanks survive: with n = 1, "a
// b  c" gives "b  c".
std::string afterWords(const std::string& text, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n; ++k) {
        i = text.find_first_not_of(" \t", i);
        if (i == std::string::npos) {
            return {};
        }
        i = text.find_first_of(" \t", i);
        if (i == std::string::npos) {
            return {};
        }
    }
    return trimmed(text.substr(i));
}

std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string unescaped(const std::string& text, bool keys) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character this is NUL, so a lone trailing backslash matches no escape and is
        // copied.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == 'n' || next == '\\' || (keys && next == 'b'))) {
            out += next == 'n' ? '\n' : next == 'b' ? '\b' : '\\';
            // Skips the character just decoded; otherwise the second backslash of a pair could
            // start another escape.
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

bool isNumber(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // The conversion must reach the end of the text: "2.5" passes, "2.5x" does not.
    return end && *end == '\0';
}

double number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

std::optional<std::string> documentsName(const std::string& path) {
    const std::string prefix = "documents/";
    if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) {
        return std::nullopt;
    }
    const std::string name = path.substr(prefix.size());
    std::istringstream parts(name);
    // Every part is checked, not just the first: "documents/a/../b" is refused at its second part,
    // "documents/a/b" gives "a/b".
    for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == "." || part == "..") {
            return std::nullopt;
        }
    }
    return name;
}

std::string quoted(const std::string& text) {
    return tovik::dumpJson(nlohmann::json(text));
}

} // namespace cli::drive
