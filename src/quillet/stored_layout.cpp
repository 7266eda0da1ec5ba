/*
 * Turns the JSON text of a stored layout into run and line records, and gives up the whole layout
 * at the first thing that does not fit. JsonScanner walks the text and fires events;
 * WrapCacheReader receives them and keeps a stack of states that says what an event means at that
 * depth. A line moves into its run when its object closes, and a run into `runs` when its own
 * object closes. The baseline text goes another way, through the JSON library into a document that
 * readAscents checks. Both must succeed before readStoredLayout returns a layout.
 */
#include "quillet/stored_layout.h"

#include "tovik/utf8.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

namespace quillet {

using nlohmann::json;

namespace {

// What the innermost open container is: the outer array, a run's object, its "text" array, its
// "item" array, a line record, a line's color array, or a container whose contents are ignored.
enum class State { top, run, runTexts, items, line, color, skip };

// The line record members a replay needs, as bits of a mask.
enum Member : unsigned {
    mText = 1u << 0,
    mFont = 1u << 1,
    mAlignment = 1u << 2,
    mX = 1u << 3,
    mFontSize = 1u << 4,
    mLineHeight = 1u << 5,
    mLineY = 1u << 6,
    mCurrentLineHeight = 1u << 7,
    mCurrentFirstLineIndent = 1u << 8,
    mLeftIndent = 1u << 9,
    mRightIndent = 1u << 10,
    mLineIndex = 1u << 11,
    mFromMargin = 1u << 12,
    mFirstLine = 1u << 13,
    mElementOnFirstLine = 1u << 14,
    mColor = 1u << 15,
    mCurrentWidth = 1u << 16,
    // Bits 0 to 16 give (1 << 17) - 1 = 131071. A new member needs the next bit and a larger shift
    // here, or finishLine would reject every line that sets it.
    allMembers = (1u << 17) - 1,
};

// The names the reader tells apart: the members of a line record, and a run's "item".
enum class Field {
    other,
    item,
    text,
    font,
    textAlignment,
    x,
    fontSize,
    lineHeight,
    lineY,
    currentLineHeight,
    currentFirstLineIndent,
    leftIndent,
    rightIndent,
    currentRenderedLineIndex,
    renderTextFromMargin,
    isFirstLine,
    elementOnFirstLine,
    color,
    objectWidth,
    currentWidth,
};

// Exact, case-sensitive search; a name outside the table becomes Field::other, whose value the
// reader passes over. Matching once per key lets the value handlers switch on an enum instead of
// comparing strings.
Field fieldNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Field> names[] = {
        {"item", Field::item},
        {"text", Field::text},
        {"font", Field::font},
        {"textAlignment", Field::textAlignment},
        {"x", Field::x},
        {"fontSize", Field::fontSize},
        {"lineHeight", Field::lineHeight},
        {"lineY", Field::lineY},
        {"currentLineHeight", Field::currentLineHeight},
        {"currentFirstLineIndent", Field::currentFirstLineIndent},
        {"leftIndent", Field::leftIndent},
        {"rightIndent", Field::rightIndent},
        {"currentRenderedLineIndex", Field::currentRenderedLineIndex},
        {"renderTextFromMargin", Field::renderTextFromMargin},
        {"isFirstLine", Field::isFirstLine},
        {"elementOnFirstLine", Field::elementOnFirstLine},
        {"color", Field::color},
        {"objectWidth", Field::objectWidth},
        {"currentWidth", Field::currentWidth}};
    for (const auto& [text, field] : names) {
        if (text == name) {
            return field;
        }
    }
    return Field::other;
}

// Reads `wrapCache` as it is tokenised; any token out of place ends the reading as a failure.
class WrapCacheReader : public nlohmann::json_sax<json> {
  public:
    std::vector<StoredRun> runs;

    bool null() override { return scalar(); }
    // In a line record the flag is picked by a pointer to member, stored and marked as seen. A
    // boolean under another known member fails, while one under an unknown name is ignored.
    bool boolean(bool value) override {
        if (state() != State::line) {
            return scalar();
        }
        bool StoredLine::*flag = nullptr;
        Member member{};
        switch (field_) {
        case Field::renderTextFromMargin:
            flag = &StoredLine::renderTextFromMargin, member = mFromMargin;
            break;
        case Field::isFirstLine:
            flag = &StoredLine::isFirstLine, member = mFirstLine;
            break;
        case Field::elementOnFirstLine:
            flag = &StoredLine::elementOnFirstLine, member = mElementOnFirstLine;
            break;
        default:
            return !isLineMember();
        }
        line_.*flag = value;
        seen_ |= member;
        return true;
    }
    // The second argument says that the token was a whole number. Only the line index asks for it,
    // so there 3 passes and 3.0 does not.
    bool number_integer(number_integer_t value) override { return number(double(value), true); }
    bool number_unsigned(number_unsigned_t value) override { return number(double(value), true); }
    bool number_float(number_float_t value, const string_t&) override {
        return number(value, false);
    }
    bool string(string_t& value) override {
        switch (state()) {
        case State::run:
            if (field_ == Field::text) {
                // A string in place of the array of texts marks the placeholder run of an empty
                // layout; finishRun accepts it only without an item array.
                textIsPlaceholder_ = true;
            }
            return field_ != Field::item;
        case State::runTexts:
            // Only the number of texts matters, since each line record carries its own text;
            // finishRun compares it with the number of lines.
            ++texts_;
            return true;
        case State::line:
            return lineString(value);
        case State::skip:
            return true;
        default:
            return false;
        }
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        // The outermost value must be an array. state() reports top for an empty stack too, so an
        // outer object has to be caught before the switch.
        if (stack_.empty()) {
            return false;
        }
        switch (state()) {
        case State::top:
            stack_.push_back(State::run);
            // run_ was moved from when the previous run closed, so it and the per-run counters
            // start afresh here.
            run_ = StoredRun();
            texts_ = 0;
            hasTexts_ = hasItems_ = textIsPlaceholder_ = false;
            return true;
        case State::items:
            stack_.push_back(State::line);
            // A fresh record also drops the last line's objectWidth, which has no bit in the mask
            // and would otherwise carry over unnoticed.
            line_ = StoredLine();
            seen_ = 0;
            return true;
        case State::run:
        case State::line:
            // An object is skipped whatever its key. Under a needed name it sets no flag or mask
            // bit, so finishRun or finishLine still finds the member missing.
            return skipValue();
        case State::skip:
            stack_.push_back(State::skip);
            return true;
        default:
            return false;
        }
    }
    bool key(string_t& value) override {
        // Keys inside skipped objects overwrite field_ as well. The record around them sends its
        // next key before its next value, so the stale name is not used.
        field_ = fieldNamed(value);
        return true;
    }
    bool end_object() override {
        const State ending = state();
        stack_.pop_back();
        if (ending == State::line) {
            return finishLine();
        }
        if (ending == State::run) {
            return finishRun();
        }
        return ending == State::skip;
    }
    bool start_array(std::size_t) override {
        if (stack_.empty()) {
            stack_.push_back(State::top);
            return true;
        }
        switch (state()) {
        case State::run:
            if (field_ == Field::text) {
                hasTexts_ = true;
                stack_.push_back(State::runTexts);
                return true;
            }
            if (field_ == Field::item) {
                hasItems_ = true;
                stack_.push_back(State::items);
                return true;
            }
            return skipValue();
        case State::line:
            if (field_ == Field::color) {
                // A repeated color starts again at the first component, so the later array
                // replaces the earlier one.
                colors_ = 0;
                stack_.push_back(State::color);
                return true;
            }
            // Unlike an object, an array under a known member other than color fails at once;
            // under an unknown name it is skipped.
            return !isLineMember() && skipValue();
        case State::skip:
            stack_.push_back(State::skip);
            return true;
        default:
            return false;
        }
    }
    bool end_array() override {
        const State ending = state();
        stack_.pop_back();
        if (ending == State::color) {
            // Too few components fail here and a fifth has already failed in number(), so the
            // color bit stands for exactly four finite numbers.
            if (colors_ != 4) {
                return false;
            }
            seen_ |= mColor;
        }
        if (ending == State::top) {
            done_ = true;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    // The stack is empty before the outer array opens as well as after it closes; done_ tells the
    // two apart.
    bool complete() const { return done_ && stack_.empty(); }

  private:
    State state() const { return stack_.empty() ? State::top : stack_.back(); }

    // A value nobody reads: a scalar passes, a container is skipped whole.
    bool scalar() const {
        const State s = state();
        if (s == State::line) {
            return !isLineMember();
        }
        // In a run, text and item need containers, so a scalar under either fails; a string under
        // text was already dealt with in string(). Directly in the outer array, the item array,
        // the texts or a color, a scalar that gets this far is an error.
        return s == State::run ? field_ != Field::text && field_ != Field::item : s == State::skip;
    }
    bool skipValue() {
        stack_.push_back(State::skip);
        return true;
    }

    // "item" belongs to runs, so inside a line it counts as an unknown name and its value is
    // ignored.
    bool isLineMember() const { return field_ != Field::other && field_ != Field::item; }

    bool number(double value, bool whole) {
        // A number too large for a double, such as 1e999, arrives as infinity and ends the reading
        // here, even inside a skipped container.
        if (!std::isfinite(value)) {
            return false;
        }
        switch (state()) {
        case State::color:
            // The array has room for four, so a fifth component must fail before it is written.
            if (colors_ >= 4) {
                return false;
            }
            line_.color[colors_++] = value;
            return true;
        case State::line:
            return lineNumber(value, whole);
        default:
            return scalar();
        }
    }

    bool lineNumber(double value, bool whole) {
        // The plain numbers share one store through a pointer to member and its mask bit. The two
        // members with a range are handled after the switch, and a number under a member of
        // another type, such as font, fails at the end.
        double StoredLine::*member = nullptr;
        Member bit{};
        switch (field_) {
        case Field::x:
            member = &StoredLine::x, bit = mX;
            break;
        case Field::fontSize:
            member = &StoredLine::fontSize, bit = mFontSize;
            break;
        case Field::lineHeight:
            member = &StoredLine::lineHeight, bit = mLineHeight;
            break;
        case Field::lineY:
            member = &StoredLine::lineY, bit = mLineY;
            break;
        case Field::currentLineHeight:
            member = &StoredLine::currentLineHeight, bit = mCurrentLineHeight;
            break;
        case Field::currentFirstLineIndent:
            member = &StoredLine::currentFirstLineIndent, bit = mCurrentFirstLineIndent;
            break;
        case Field::leftIndent:
            member = &StoredLine::leftIndent, bit = mLeftIndent;
            break;
        case Field::rightIndent:
            member = &StoredLine::rightIndent, bit = mRightIndent;
            break;
        case Field::currentWidth:
            member = &StoredLine::currentWidth, bit = mCurrentWidth;
            break;
        default:
            break;
        }
        if (member) {
            line_.*member = value;
            seen_ |= bit;
            return true;
        }
        if (field_ == Field::currentRenderedLineIndex) {
            // The bounds keep the conversion to int within range, as a 32-bit int reaches about
            // 2.1e9. Both -1 and 2.5 end the reading.
            if (!whole || value < 0 || value > 1e9) {
                return false;
            }
            line_.currentRenderedLineIndex = int(value);
            seen_ |= mLineIndex;
            return true;
        }
        if (field_ == Field::objectWidth) {
            if (value < 0 || value > 1e9) {
                return false;
            }
            // This member is optional and sets no mask bit: a line without it still passes
            // finishLine and keeps an empty optional.
            line_.objectWidth = value;
            return true;
        }
        return !isLineMember();
    }

    bool lineString(const std::string& value) {
        // The content of these strings is stored unchecked. A string under a numeric or boolean
        // member fails in the last branch.
        if (field_ == Field::text) {
            line_.text = value;
            seen_ |= mText;
        } else if (field_ == Field::font) {
            line_.font = value;
            seen_ |= mFont;
        } else if (field_ == Field::textAlignment) {
            line_.textAlignment = value;
            seen_ |= mAlignment;
        } else {
            return !isLineMember();
        }
        return true;
    }

    bool finishLine() {
        // The mask can only be judged at the closing brace, because the keys may come in any
        // order. The size test also turns away a font size of 0 or below.
        if (seen_ != allMembers || line_.fontSize < 0.01 || line_.fontSize > 10000) {
            return false;
        }
        run_.lines.push_back(std::move(line_));
        return true;
    }

    bool finishRun() {
        // A run has one of two shapes: a text string without an item array, or a text array and an
        // item array of equal length. Two texts with one line record fail; two empty arrays pass
        // as a run without lines.
        if (textIsPlaceholder_) {
            if (hasItems_) {
                return false;
            }
        } else if (!hasTexts_ || !hasItems_ || texts_ != run_.lines.size()) {
            return false;
        }
        // Runs are appended in the order of the text, which is what makes the index the run number
        // less one.
        runs.push_back(std::move(run_));
        return true;
    }

    // The open containers, innermost last.
    std::vector<State> stack_;
    // The latest key, which tells the next value where it belongs.
    Field field_ = Field::other;
    StoredRun run_;
    StoredLine line_;
    unsigned seen_ = 0;
    size_t texts_ = 0, colors_ = 0;
    bool hasTexts_ = false, hasItems_ = false, textIsPlaceholder_ = false, done_ = false;
};

// A strict JSON reader, accepting what the JSON library's parser accepts (RFC 8259, a leading
// byte-order mark, valid UTF-8 only), that hands the same events to a reader as that parser
// does, without building a token for every character. Containers are followed on a stack of
// their own, so nesting depth costs no recursion.
template <class Handler> class JsonScanner {
  public:
    // Only a view and a reference are kept, so the text and the handler must outlive the scanner.
    JsonScanner(std::string_view text, Handler& handler) : text_(text), handler_(handler) {}

    // Alternates between two conditions: with needValue a value must start here, without it a
    // comma, a closing bracket or the end of the text must follow. For [1,2] that is the bracket,
    // 1, the comma, 2, the closing bracket, then the end. The first syntax error or refused event
    // returns false, and no parse_error event is sent.
    bool run() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            at_ = 3;
        }
        // One flag for each open container, true for an object: it decides which closing bracket
        // fits and whether a key must follow a comma.
        std::vector<bool> inObject;
        bool needValue = true;
        for (;;) {
            skipSpace();
            if (needValue) {
                if (at_ >= text_.size()) {
                    return false;
                }
                const char c = text_[at_];
                if (c == '{' || c == '[') {
                    const bool object = c == '{';
                    ++at_;
                    // A count of -1 is the JSON library's way of saying that the size is not known
                    // in advance.
                    if (!(object ? handler_.start_object(std::size_t(-1))
                                 : handler_.start_array(std::size_t(-1)))) {
                        return false;
                    }
                    skipSpace();
                    // An empty container is closed here, before it is pushed, since this is the
                    // one place where a closing bracket may stand instead of a first value or key.
                    // After a comma it may not: [1,] fails in scalar().
                    if (at_ < text_.size() && text_[at_] == (object ? '}' : ']')) {
                        ++at_;
                        if (!(object ? handler_.end_object() : handler_.end_array())) {
                            return false;
                        }
                        needValue = false;
                        continue;
                    }
                    inObject.push_back(object);
                    if (object && !member()) {
                        return false;
                    }
                    // needValue is still true, as the first element, or the value of the key just
                    // read, comes next.
                    continue;
                }
                if (!scalar()) {
                    return false;
                }
                needValue = false;
                continue;
            }
            // The outermost value has ended and the white space after it is skipped, so what
            // follows must be the end of the text.
            if (inObject.empty()) {
                break;
            }
            if (at_ >= text_.size()) {
                return false;
            }
            const char c = text_[at_++];
            const bool object = inObject.back();
            if (c == ',') {
                if (object) {
                    skipSpace();
                    if (!member()) {
                        return false;
                    }
                }
                needValue = true;
            } else if (c == (object ? '}' : ']')) {
                inObject.pop_back();
                if (!(object ? handler_.end_object() : handler_.end_array())) {
                    return false;
                }
            } else {
                return false;
            }
        }
        return at_ == text_.size();
    }

  private:
    void skipSpace() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++at_;
        }
    }

    // A key and its colon.
    bool member() {
        // Expects white space to be skipped already, so that the key's opening quote is at `at_`;
        // the value after the colon is left to run().
        if (at_ >= text_.size() || text_[at_] != '"' || !readString(string_) ||
            !handler_.key(string_)) {
            return false;
        }
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != ':') {
            return false;
        }
        ++at_;
        return true;
    }

    bool literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" just compares unequal. What
        // follows the word is not looked at: the x of "truex" fails later, in run().
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool scalar() {
        // Needs `at_` inside the text. Whatever starts no string or literal is tried as a number,
        // so a stray character fails there.
        switch (text_[at_]) {
        case '"':
            return readString(string_) && handler_.string(string_);
        case 't':
            return literal("true") && handler_.boolean(true);
        case 'f':
            return literal("false") && handler_.boolean(false);
        case 'n':
            return literal("null") && handler_.null();
        default:
            return readNumber();
        }
    }

    bool digit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }
    void digits() {
        while (digit()) {
            ++at_;
        }
    }

    bool readNumber() {
        // The token is checked against the JSON grammar before it is converted, because from_chars
        // alone would also take forms such as "inf" or "1." that JSON forbids.
        const size_t start = at_;
        const bool negative = text_[at_] == '-';
        if (negative) {
            ++at_;
        }
        if (!digit()) {
            return false;
        }
        // A leading 0 ends the whole part: in 012 the number is 0, and run() then fails on the 1.
        if (text_[at_++] != '0') {
            digits();
        }
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digit()) {
                return false;
            }
            digits();
            whole = false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            if (!digit()) {
                return false;
            }
            digits();
            whole = false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        if (whole) { // as the parser does, a whole number too large for 64 bits is a float
            if (negative) {
                std::int64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc()) {
                    return handler_.number_integer(value);
                }
            } else {
                std::uint64_t value = 0;
                // 18446744073709551615 still fits here; one more does not, and the same token is
                // then read as a double below.
                if (std::from_chars(first, last, value).ec == std::errc()) {
                    return handler_.number_unsigned(value);
                }
            }
        }
        double value = 0;
        const auto result = std::from_chars(first, last, value);
        if (result.ec == std::errc::result_out_of_range) {
            // Beyond the range of a double: what the C library makes of it (infinity or zero).
            static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
            // strtod_l needs a terminated string, which a token inside the text is not, so it is
            // copied. The fixed C locale keeps the point as the decimal separator.
            const std::string token(first, last);
            value = strtod_l(token.c_str(), nullptr, cLocale);
        } else if (result.ec != std::errc()) {
            return false;
        }
        // The event wants the token's text too, but WrapCacheReader ignores it, so one empty
        // string serves each call.
        static std::string noText;
        return handler_.number_float(value, noText);
    }

    // Four hexadecimal digits after "\u".
    bool readHex(std::uint32_t& out) {
        if (text_.size() - at_ < 4) {
            return false;
        }
        // Each digit shifts in four bits, so 00e9 gives 0xE9. After a failure `out` may hold part
        // of a value.
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= std::uint32_t(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= std::uint32_t(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= std::uint32_t(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    bool readEscape(std::string& out) {
        if (at_ >= text_.size()) {
            return false;
        }
        switch (text_[at_++]) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t c = 0;
        if (!readHex(c)) {
            return false;
        }
        // A low surrogate with no high one before it encodes no character.
        if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") {
                return false;
            }
            at_ += 2;
            if (!readHex(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            // Joins the pair into one code point: D83D and DE00 give 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        tovik::appendUtf8(out, c);
        return true;
    }

    // The string whose opening quote is at `at`.
    bool readString(std::string& out) {
        // Keys and values share string_ as their buffer, so a handler must copy what it wants to
        // keep beyond its call.
        out.clear();
        ++at_;
        for (;;) {
            // Plain ASCII is copied a stretch at a time; the scan stops at a quote, a backslash, a
            // control character or a byte from 0x80 up, each handled below.
            size_t plain = at_;
            while (plain < text_.size()) {
                const auto b = static_cast<unsigned char>(text_[plain]);
                if (b < 0x20 || b == '"' || b == '\\' || b >= 0x80) {
                    break;
                }
                ++plain;
            }
            out.append(text_.data() + at_, plain - at_);
            at_ = plain;
            if (at_ >= text_.size()) {
                return false;
            }
            const auto b = static_cast<unsigned char>(text_[at_]);
            if (b == '"') {
                ++at_;
                return true;
            }
            if (b == '\\') {
                ++at_;
                if (!readEscape(out)) {
                    return false;
                }
            } else if (b >= 0x80) {
                // A length of 0 means no valid UTF-8 character starts here and ends the reading;
                // otherwise its bytes are copied unchanged.
                const size_t length = tovik::utf8CharacterLength(text_, at_);
                if (length == 0) {
                    return false;
                }
                out.append(text_.data() + at_, length);
                at_ += length;
            } else {
                return false; // a control character
            }
        }
    }

    std::string_view text_;
    Handler& handler_;
    size_t at_ = 0;
    std::string string_;
};

std::optional<AscentCache> readAscents(const json& baseline) {
    // The shape is font, then size, then three finite numbers, as in {"Helvetica": {"12": [1, 2,
    // 3]}}. Another shape gives up the whole cache, while an empty object gives an empty one.
    if (!baseline.is_object()) {
        return std::nullopt;
    }
    AscentCache ascents;
    for (const auto& [font, sizes] : baseline.items()) {
        if (!sizes.is_object()) {
            return std::nullopt;
        }
        for (const auto& [sizeText, numbers] : sizes.items()) {
            if (!numbers.is_array() || numbers.size() != 3) {
                return std::nullopt;
            }
            std::array<double, 3> three{};
            for (size_t i = 0; i < 3; ++i) {
                // The type is tested first because get<double> throws on a value that is not a
                // number.
                if (!numbers[i].is_number() || !std::isfinite(numbers[i].get<double>())) {
                    return std::nullopt;
                }
                three[i] = numbers[i].get<double>();
            }
            // A size spelt otherwise is simply measured again.
            if (auto size = toNumber(sizeText)) {
                // The key is the number, not its spelling, so spellings that read as equal share
                // an entry and the one visited last stays.
                ascents[font][*size] = three;
            }
        }
    }
    return ascents;
}

} // namespace

std::optional<ReplayLayout> readStoredLayout(const std::string& wrapCache,
                                             const std::string& baselineCache) {
    WrapCacheReader reader;
    // run() vouches for the syntax and for each event being accepted; complete() adds that the
    // outer array was opened and closed.
    if (!JsonScanner<WrapCacheReader>(wrapCache, reader).run() || !reader.complete()) {
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is no object, so
    // readAscents refuses it.
    auto ascents = readAscents(json::parse(baselineCache, nullptr, false));
    if (!ascents) {
        return std::nullopt;
    }
    return ReplayLayout{std::move(reader.runs), std::move(*ascents), nullptr};
}

std::optional<ReplayLayout> readStoredLayout(const json& wrapCache, const json& baselineCache) {
    if (!wrapCache.is_array()) {
        return std::nullopt;
    }
    // Writing the values back to text sends them through the same checks as a layout stored as
    // text.
    return readStoredLayout(tovik::dumpJson(wrapCache), tovik::dumpJson(baselineCache));
}

} // namespace quillet
