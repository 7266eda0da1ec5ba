#include "quillet/word_widths.h"

#include "platform/log.h"
#include "quillet/engine_support.h"
#include "quillet/font_tables.h"
#include "quillet/layout_cache.h"
#include "tovik/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace quillet {

namespace {

bool checking = [] {
    const char* on = std::getenv("LENTCAL_CHECK_COMPOSED_WIDTHS");
    return on && std::string(on) == "1";
}();

bool isOtherWhiteSpace(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void checkWidth(const std::string& font, double size, std::string_view text, double width) {
    const double measured = textContainer().textWidth(font, size, std::string(text));
    if (measured != width) {
        platform::log("ERROR: composeWidth: the width of '" + std::string(text) + "' in " + font +
                      " at " + std::to_string(size) + " is " + std::to_string(width) +
                      ", measured " + std::to_string(measured));
        std::abort();
    }
}

// The character that starts at `at` (advancing it); nothing for bytes the measurer does not read
// as a character.
std::optional<char32_t> nextCharacter(std::string_view text, size_t& at) {
    const tovik::Utf8Character c = tovik::decodeUtf8(text, at, tovik::Utf8Rule::byLead);
    if (!c.whole) {
        return std::nullopt;
    }
    at += c.length;
    return c.codePoint;
}

// The bytes of the text's last character: its last byte and the continuation bytes before it.
std::string_view lastCharacterOf(std::string_view text) {
    size_t start = text.empty() ? 0 : text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return text.substr(start);
}

} // namespace

WordWidths::WordWidths(std::string font, double size)
    : font_(std::move(font)), size_(size), stored_(engineOptionsInUse().storeWordWidths) {
    TextContainer& container = textContainer();
    const std::string gsub = container.fontTable(font_, "GSUB");
    const std::string gpos = container.fontTable(font_, "GPOS");
    spaceGlyph_ = container.glyphIndex(font_, U' ');
    composes_ =
        spaceOnlyPairKerns(gsub, gpos, container.fontTable(font_, "GDEF"), uint16_t(spaceGlyph_));
    if (!composes_) {
        return;
    }
    substitutable_ = glyphsChangedByDefault(gsub);
    learnsFromLines_ = placesOnlyMarks(gpos);
    space_ = container.textWidth(font_, size_, " ");
    spacePair_ = container.textWidth(font_, size_, "  ") - 2 * space_;
    storedAs_ = container.fontIdentity(font_);
    if (stored_) {
        load();
    }
}

// Stored as one line per word: the word, a tab and its four widths ("-" where not known).
void WordWidths::load() {
    const std::string text = loadLearnedWidths(storedAs_, size_);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        const std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || !isPlain(line.substr(0, tab))) {
            continue;
        }
        Word word;
        word.plain = true;
        const char* field = line.data() + tab + 1;
        const char* const last = line.data() + line.size();
        for (size_t context = 0; context < 4 && field < last; ++context) {
            if (*field == '-') {
                ++field;
            } else if (auto [next, error] = std::from_chars(field, last, word.width[context]);
                       error == std::errc()) {
                word.known |= uint8_t(1 << context);
                field = next;
            } else {
                break;
            }
            field += field < last && *field == ' ';
        }
        if (word.known) {
            if (!words_.find(line.substr(0, tab))) {
                words_.add(line.substr(0, tab)) = word;
            }
        }
    }
}

bool WordWidths::plainCharacter(char32_t c) {
    return plain_.get(c, [&] {
        return (c >= 128 || (c > ' ' && c < 127)) && textContainer().setsPlainly(font_, c);
    });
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

// Room for the words of a few hundred articles from the start: growing the table on the way
// moves every word again.
WordWidths::Table::Table() : slots_(size_t(1) << 14) {
    words_.reserve(size_t(1) << 13);
}

uint64_t WordWidths::Table::hashOf(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return hash ^ hash >> 29;
}

WordWidths::Word* WordWidths::Table::find(std::string_view text) {
    const uint64_t hash = hashOf(text);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.place == 0) {
            return nullptr;
        }
        if (slot.hash == hash && words_[slot.place - 1].first == text) {
            return &words_[slot.place - 1].second;
        }
    }
}

WordWidths::Word& WordWidths::Table::add(std::string_view text) {
    if (2 * (words_.size() + 1) > slots_.size()) {
        grow();
    }
    const uint64_t hash = hashOf(text);
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at].place != 0) {
        at = (at + 1) & mask;
    }
    words_.emplace_back(std::string(text), Word{});
    slots_[at] = {hash, uint32_t(words_.size())};
    return words_.back().second;
}

void WordWidths::Table::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.place == 0) {
            continue;
        }
        size_t at = slot.hash & mask;
        while (slots_[at].place != 0) {
            at = (at + 1) & mask;
        }
        slots_[at] = slot;
    }
}

std::optional<double> WordWidths::sum(std::string_view text, bool learn) {
    if (!composes_) {
        return std::nullopt;
    }
    // Texts measured one after another mostly grow a line word by word: the sum resumes at the
    // last word start the previous text shares, or after that word when the character after it
    // is shared too (the word then stands where it stood).
    size_t common = 0;
    const size_t shared = std::min(text.size(), lastText_.size());
    while (common < shared && text[common] == lastText_[common]) {
        ++common;
    }
    while (!checkpoints_.empty() && checkpoints_.back().start >= common) {
        checkpoints_.pop_back();
    }
    size_t i = 0;
    double sum = 0;
    if (!checkpoints_.empty()) {
        const Checkpoint& last = checkpoints_.back();
        const bool wordShared = last.end < common;
        i = wordShared ? last.end : last.start;
        sum = wordShared ? last.sum + last.added : last.sum;
    }
    lastText_.assign(text);
    while (i < text.size()) {
        if (text[i] == ' ') {
            sum += space_;
            if (i + 1 < text.size() && text[i + 1] == ' ') {
                sum += spacePair_;
            }
            ++i;
            continue;
        }
        if (checkpoints_.empty() || checkpoints_.back().start < i) {
            checkpoints_.push_back({i, sum});
        } else {
            checkpoints_.back().end = std::string::npos; // the word there is added up anew
        }
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            if (isOtherWhiteSpace(text[i])) {
                return std::nullopt;
            }
            ++i;
        }
        const std::string_view text_ = text.substr(start, i - start);
        const bool before = start > 0, after = i < text.size();
        Word* word = words_.find(text_);
        if (!word && learn) {
            word = &words_.add(text_);
            word->plain = isPlain(text_);
        }
        if (!word || !word->plain) {
            return std::nullopt;
        }
        const int context = int(before) | int(after) << 1;
        if (!(word->known & (1 << context))) {
            if (auto width = derived(*word, text_, context)) {
                word->width[size_t(context)] = *width;
            } else if (!learn) {
                return std::nullopt;
            } else {
                std::string placed = before ? " " : "";
                placed.append(text_);
                placed.append(after ? " " : "");
                word->width[size_t(context)] = textContainer().textWidth(font_, size_, placed);
            }
            word->known |= uint8_t(1 << context);
            learned_ = true;
        }
        const double added =
            word->width[size_t(context)] - double(int(before) + int(after)) * space_;
        checkpoints_.back().end = i;
        checkpoints_.back().added = added;
        sum += added;
    }
    if (checking) {
        checkWidth(font_, size_, text, sum);
    }
    return sum;
}

bool WordWidths::edgeKernsAlone(std::string_view character) {
    size_t at = 0;
    const auto c = nextCharacter(character, at);
    if (!c || !substitutable_) {
        return false;
    }
    return edgeAlone_.get(*c, [&] {
        const unsigned glyph = textContainer().glyphIndex(font_, *c);
        return glyph != 0 && glyph < substitutable_->size() && !(*substitutable_)[glyph];
    });
}

std::optional<double> WordWidths::derived(const Word& word, std::string_view text, int context) {
    size_t firstLength = 0;
    if (!nextCharacter(text, firstLength)) {
        return std::nullopt;
    }
    const std::string first(text.substr(0, firstLength)), last(lastCharacterOf(text));
    for (int from = 0; from < 4; ++from) {
        if (!(word.known & (1 << from))) {
            continue;
        }
        // What a space before (after) the word adds: its advance and its kern with the edge.
        const int before = (context & 1) - (from & 1), after = (context >> 1) - (from >> 1);
        if ((before != 0 && !edgeKernsAlone(first)) ||
            (after != 0 && !edgeKernsAlone(last) &&
             !(word.endsOnItsGlyph && showsItsGlyphBeforeSpace(last)))) {
            continue;
        }
        AdvanceTable& table = advanceTable(font_, size_);
        bool measured = false;
        double width = word.width[size_t(from)];
        if (before != 0) {
            width += before * (space_ + table.pairAdjustment(" ", first, measured));
        }
        if (after != 0) {
            width += after * (space_ + table.pairAdjustment(last, " ", measured));
        }
        return width;
    }
    return std::nullopt;
}

// Shown alone before a space, the character is its own glyph: then it is that glyph alone too
// (the space changes no glyph), and what the space adds after it is that glyph's kern with it.
bool WordWidths::showsItsGlyphBeforeSpace(std::string_view character) {
    size_t at = 0;
    const auto c = nextCharacter(character, at);
    if (!c || !learnsFromLines_) {
        return false;
    }
    return ownGlyphBeforeSpace_.get(*c, [&] {
        TextContainer& container = textContainer();
        std::vector<PlacedGlyph> glyphs;
        return container.placedGlyphs(font_, size_, std::string(character) + " ", glyphs) &&
               glyphs.size() == 2 && glyphs[0].glyph == container.glyphIndex(font_, *c) &&
               glyphs[1].glyph == spaceGlyph_;
    });
}

bool WordWidths::showsAsSpace(char32_t c) {
    return spaceLike_.get(c, [&] { return textContainer().glyphIndex(font_, c) == spaceGlyph_; });
}

// The words are shown between single spaces, " one two three ", which the space keeps apart
// in shaping: each word's glyphs are those it has between two spaces, the space before it
// advances by its own advance and its kerning with the word's first glyph, and the word's last
// glyph advances by its kerning with the space after it too. So from the pen positions of the
// space before a word, of the word's first glyph and of the space after it come its widths
// between two spaces and before one (each with the trailing space's own advance).
bool WordWidths::learnWords(std::string_view text) {
    if (!composes_ || !learnsFromLines_) {
        return false;
    }
    constexpr uint8_t wanted = 1 << 2 | 1 << 3;
    // A long run is learned from several lines, each short enough to be shaped in one piece.
    constexpr size_t longestLine = 1000;
    bool shaped = false;
    batch_.clear();
    line_.assign(" ");
    for (size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const size_t start = at;
        bool batchable = true;
        while (at < text.size() && text[at] != ' ') {
            if (isOtherWhiteSpace(text[at])) {
                batchable = false;
            }
            ++at;
        }
        if (!batchable) {
            continue;
        }
        const std::string_view name = text.substr(start, at - start);
        Word* word = words_.find(name);
        if (!word) {
            word = &words_.add(name);
            word->plain = isPlain(name);
        }
        if (!word->plain || word->queued || (word->known & wanted) == wanted) {
            continue;
        }
        for (size_t c = 0; batchable && c < name.size();) {
            const auto character = nextCharacter(name, c);
            batchable = character && !showsAsSpace(*character);
        }
        if (!batchable) {
            continue;
        }
        word->queued = true;
        batch_.push_back(name);
        line_.append(name);
        line_ += ' ';
        if (line_.size() >= longestLine) {
            shaped = learnFromLine() || shaped;
        }
    }
    return learnFromLine() || shaped;
}

// Learns the words of batch_ from line_, which shows them, and empties both; true when the
// line was shaped.
bool WordWidths::learnFromLine() {
    if (batch_.empty()) {
        return false;
    }
    const bool shaped = textContainer().placedGlyphs(font_, size_, line_, glyphs_);
    spaces_.clear();
    for (size_t i = 0; shaped && i < glyphs_.size(); ++i) {
        if (glyphs_[i].glyph == spaceGlyph_) {
            spaces_.push_back(i);
        }
    }
    // Every space shows one glyph of its own and every word at least one.
    bool apart = shaped && spaces_.size() == batch_.size() + 1 && spaces_.front() == 0 &&
                 spaces_.back() + 1 == glyphs_.size();
    for (size_t i = 0; apart && i < batch_.size(); ++i) {
        apart = spaces_[i + 1] > spaces_[i] + 1;
    }
    for (size_t i = 0; i < batch_.size(); ++i) {
        Word& word = *words_.find(batch_[i]);
        word.queued = false;
        if (!apart) {
            continue;
        }
        const double before = glyphs_[spaces_[i]].x, first = glyphs_[spaces_[i] + 1].x,
                     after = glyphs_[spaces_[i + 1]].x;
        size_t at = 0;
        const auto lastCharacter = nextCharacter(lastCharacterOf(batch_[i]), at);
        word.endsOnItsGlyph =
            lastCharacter &&
            glyphs_[spaces_[i + 1] - 1].glyph == textContainer().glyphIndex(font_, *lastCharacter);
        const std::array<double, 4> widths{0, 0, after - first + space_, after - before + space_};
        for (const int context : {2, 3}) {
            if (!(word.known & (1 << context))) {
                word.width[size_t(context)] = widths[size_t(context)];
                word.known |= uint8_t(1 << context);
                if (checking) {
                    std::string placed = context == 3 ? " " : "";
                    placed.append(batch_[i]);
                    placed += ' ';
                    checkWidth(font_, size_, placed, widths[size_t(context)]);
                }
            }
        }
    }
    learned_ = learned_ || apart;
    batch_.clear();
    line_.assign(" ");
    return shaped;
}

std::optional<double> WordWidths::compose(std::string_view text) {
    return sum(text, false);
}

double WordWidths::width(std::string_view text) {
    if (auto composed = sum(text, true)) {
        return *composed;
    }
    return textContainer().textWidth(font_, size_, std::string(text));
}

void WordWidths::save() {
    if (!learned_ || !stored_) {
        return;
    }
    std::string text;
    char number[32];
    for (const auto& [name, word] : words_.words()) {
        if (!word.plain || !word.known) {
            continue;
        }
        text += name;
        for (size_t context = 0; context < 4; ++context) {
            text += context == 0 ? '\t' : ' ';
            if (!(word.known & (1 << context))) {
                text += '-';
                continue;
            }
            const auto [end, error] =
                std::to_chars(number, number + sizeof number, word.width[context]);
            text.append(number, error == std::errc() ? end : number);
        }
        text += '\n';
    }
    storeLearnedWidths(storedAs_, size_, text);
    learned_ = false;
}

namespace {

// The process's, shared by every Engine: a cache of what the fonts measure, not a switch.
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

void setComposedWidthCheck(bool on) {
    checking = on;
}

} // namespace quillet
