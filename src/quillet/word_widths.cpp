#include "quillet/word_widths.h"

#include "platform/log.h"
#include "platform/text.h"
#include "quillet/font_tables.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace quillet {

namespace {

bool stored = true;
bool checking = [] {
    const char* on = std::getenv("LENTCAL_CHECK_COMPOSED_WIDTHS");
    return on && std::string(on) == "1";
}();

bool isOtherWhiteSpace(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A word (a stretch without spaces) and whether a space stands before and after it.
struct Token {
    size_t start, end;
    bool before, after;
    int context() const { return int(before) | int(after) << 1; }
};

// The words of `text`; false when it holds white space other than the space.
bool splitAtSpaces(std::string_view text, std::vector<Token>& tokens, size_t& spaces,
                   size_t& spacePairs) {
    spaces = spacePairs = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++spaces;
            spacePairs += i + 1 < text.size() && text[i + 1] == ' ';
            ++i;
            continue;
        }
        const size_t start = i;
        for (; i < text.size() && text[i] != ' '; ++i) {
            if (isOtherWhiteSpace(text[i])) {
                return false;
            }
        }
        tokens.push_back(Token{start, i, start > 0, i < text.size()});
    }
    return true;
}

void checkWidth(const std::string& font, double size, std::string_view text, double width,
                const char* how) {
    const double measured = platform::textWidth(font, size, std::string(text));
    if (measured != width) {
        platform::log("ERROR: composeWidth: " + std::string(how) + " width of '" +
                      std::string(text) + "' in " + font + " at " + std::to_string(size) + " is " +
                      std::to_string(width) + ", measured " + std::to_string(measured));
        std::abort();
    }
}

// The character that starts at `at` (advancing it); nothing for bytes that are not UTF-8.
std::optional<char32_t> nextCharacter(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xC2 ? 0
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                          : lead < 0xF5 ? 4
                                        : 0;
    if (length == 0 || at + length > text.size()) {
        return std::nullopt;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = c << 6 | (next & 0x3F);
    }
    at += length;
    return c;
}

} // namespace

WordWidths::WordWidths(std::string font, double size) : font_(std::move(font)), size_(size) {
    composes_ = spaceOnlyPairKerns(
        platform::fontTable(font_, "GSUB"), platform::fontTable(font_, "GPOS"),
        platform::fontTable(font_, "GDEF"), uint16_t(platform::glyphIndex(font_, U' ')));
    if (!composes_) {
        return;
    }
    space_ = platform::textWidth(font_, size_, " ");
    spacePair_ = platform::textWidth(font_, size_, "  ") - 2 * space_;
    storedAs_ = platform::fontIdentity(font_);
    if (stored) {
        load();
    }
}

void WordWidths::load() {
    for (const LearnedWidth& w : loadLearnedWidths(storedAs_, size_)) {
        if (w.context < 0 || w.context > 3 || !isPlain(w.word)) {
            continue;
        }
        Word& word = words_[w.word];
        word.plain = true;
        word.width[size_t(w.context)] = w.width;
        word.known |= uint8_t(1 << w.context);
    }
}

bool WordWidths::plainCharacter(char32_t c) {
    if (c < 128) {
        if (asciiPlain_[c] == 0) {
            asciiPlain_[c] = c > ' ' && c < 127 && platform::setsPlainly(font_, c) ? 1 : -1;
        }
        return asciiPlain_[c] > 0;
    }
    auto [it, isNew] = otherPlain_.try_emplace(c, false);
    if (isNew) {
        it->second = platform::setsPlainly(font_, c);
    }
    return it->second;
}

bool WordWidths::isPlain(std::string_view word) {
    for (size_t at = 0; at < word.size();) {
        const auto c = nextCharacter(word, at);
        if (!c || !plainCharacter(*c)) {
            return false;
        }
    }
    return !word.empty();
}

WordWidths::Word* WordWidths::find(std::string_view word) {
    key_.assign(word);
    auto it = words_.find(key_);
    return it == words_.end() ? nullptr : &it->second;
}

std::optional<double> WordWidths::compose(std::string_view text) {
    if (!composes_) {
        return std::nullopt;
    }
    thread_local std::vector<Token> tokens;
    tokens.clear();
    size_t spaces = 0, spacePairs = 0;
    if (!splitAtSpaces(text, tokens, spaces, spacePairs)) {
        return std::nullopt;
    }
    double sum = double(spaces) * space_ + double(spacePairs) * spacePair_;
    for (const Token& t : tokens) {
        const Word* word = find(text.substr(t.start, t.end - t.start));
        const int context = t.context();
        if (!word || !word->plain || !(word->known & (1 << context))) {
            return std::nullopt;
        }
        sum += word->width[size_t(context)] - double(int(t.before) + int(t.after)) * space_;
    }
    if (checking) {
        checkWidth(font_, size_, text, sum, "composed");
    }
    return sum;
}

double WordWidths::measure(const std::string& text) {
    std::vector<Token> tokens;
    size_t spaces = 0, spacePairs = 0;
    if (!composes_ || !splitAtSpaces(text, tokens, spaces, spacePairs)) {
        return platform::textWidth(font_, size_, text);
    }
    // Words are learned only from a line of plain words: mixed directions or scripts would
    // place them otherwise.
    std::vector<Word*> words;
    words.reserve(tokens.size());
    for (const Token& t : tokens) {
        const std::string_view text_ = std::string_view(text).substr(t.start, t.end - t.start);
        auto [it, isNew] = words_.try_emplace(std::string(text_));
        if (isNew) {
            it->second.plain = isPlain(text_);
        }
        if (!it->second.plain) {
            return platform::textWidth(font_, size_, text);
        }
        words.push_back(&it->second);
    }
    std::vector<size_t> offsets;
    offsets.reserve(2 * tokens.size() + 1);
    for (const Token& t : tokens) {
        offsets.push_back(t.start - size_t(t.before));
        offsets.push_back(t.end);
    }
    offsets.push_back(text.size());
    const std::vector<double> edges = platform::textEdges(font_, size_, text, offsets);
    const double total = edges.back();
    if (checking) {
        checkWidth(font_, size_, text, total, "measured");
    }
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        const int context = t.context();
        Word& word = *words[k];
        if (word.known & (1 << context)) {
            continue;
        }
        const double width = edges[2 * k + 1] - edges[2 * k] + (t.after ? space_ : 0);
        word.width[size_t(context)] = width;
        word.known |= uint8_t(1 << context);
        if (stored) {
            learned_.push_back(
                LearnedWidth{std::string(text.substr(t.start, t.end - t.start)), context, width});
        }
    }
    return total;
}

double WordWidths::width(const std::string& text) {
    if (auto composed = compose(text)) {
        return *composed;
    }
    return measure(text);
}

void WordWidths::save() {
    if (stored) {
        storeLearnedWidths(storedAs_, size_, learned_);
    }
    learned_.clear();
}

namespace {

std::map<std::pair<std::string, double>, std::unique_ptr<WordWidths>>& allWidths() {
    static std::map<std::pair<std::string, double>, std::unique_ptr<WordWidths>> all;
    return all;
}

} // namespace

WordWidths& wordWidths(const std::string& font, double size) {
    static std::pair<std::string, double> lastKey{"", -1};
    static WordWidths* last = nullptr;
    if (!last || lastKey.second != size || lastKey.first != font) {
        lastKey = {font, size};
        auto& slot = allWidths()[lastKey];
        if (!slot) {
            slot = std::make_unique<WordWidths>(font, size);
        }
        last = slot.get();
    }
    return *last;
}

void saveWordWidths() {
    for (auto& [key, widths] : allWidths()) {
        widths->save();
    }
}

void setWordWidthsStored(bool on) {
    stored = on;
}

void setComposedWidthCheck(bool on) {
    checking = on;
}

} // namespace quillet
