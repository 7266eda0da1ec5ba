#include "quillet/stored_layout.h"

#include <cmath>
#include <map>

namespace quillet {

using nlohmann::json;

namespace {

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
    allMembers = (1u << 16) - 1,
};

// Reads `wrapCache` as it is tokenised; any token out of place ends the reading as a failure.
class WrapCacheReader : public nlohmann::json_sax<json> {
  public:
    std::vector<StoredRun> runs;

    bool null() override { return scalar(); }
    bool boolean(bool value) override {
        if (state() != State::line) {
            return scalar();
        }
        static const std::map<std::string, std::pair<bool StoredLine::*, Member>> flags = {
            {"renderTextFromMargin", {&StoredLine::renderTextFromMargin, mFromMargin}},
            {"isFirstLine", {&StoredLine::isFirstLine, mFirstLine}},
            {"elementOnFirstLine", {&StoredLine::elementOnFirstLine, mElementOnFirstLine}}};
        auto it = flags.find(key_);
        if (it == flags.end()) {
            return !isLineMember(key_);
        }
        line_.*(it->second.first) = value;
        seen_ |= it->second.second;
        return true;
    }
    bool number_integer(number_integer_t value) override { return number(double(value), true); }
    bool number_unsigned(number_unsigned_t value) override { return number(double(value), true); }
    bool number_float(number_float_t value, const string_t&) override {
        return number(value, false);
    }
    bool string(string_t& value) override {
        switch (state()) {
        case State::run:
            if (key_ == "text") {
                textIsPlaceholder_ = true;
            }
            return key_ != "item";
        case State::runTexts:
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
        if (stack_.empty()) {
            return false;
        }
        switch (state()) {
        case State::top:
            stack_.push_back(State::run);
            run_ = StoredRun();
            texts_ = 0;
            hasTexts_ = hasItems_ = textIsPlaceholder_ = false;
            return true;
        case State::items:
            stack_.push_back(State::line);
            line_ = StoredLine();
            seen_ = 0;
            return true;
        case State::run:
        case State::line:
            return skipValue();
        case State::skip:
            stack_.push_back(State::skip);
            return true;
        default:
            return false;
        }
    }
    bool key(string_t& value) override {
        key_ = value;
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
            if (key_ == "text") {
                hasTexts_ = true;
                stack_.push_back(State::runTexts);
                return true;
            }
            if (key_ == "item") {
                hasItems_ = true;
                stack_.push_back(State::items);
                return true;
            }
            return skipValue();
        case State::line:
            if (key_ == "color") {
                colors_ = 0;
                stack_.push_back(State::color);
                return true;
            }
            return !isLineMember(key_) && skipValue();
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

    bool complete() const { return done_ && stack_.empty(); }

  private:
    State state() const { return stack_.empty() ? State::top : stack_.back(); }

    // A value nobody reads: a scalar passes, a container is skipped whole.
    bool scalar() const {
        const State s = state();
        if (s == State::line) {
            return !isLineMember(key_);
        }
        return s == State::run ? key_ != "text" && key_ != "item" : s == State::skip;
    }
    bool skipValue() {
        stack_.push_back(State::skip);
        return true;
    }

    static bool isLineMember(const std::string& name) {
        static const std::map<std::string, int> members = {{"text", 0},
                                                           {"font", 0},
                                                           {"textAlignment", 0},
                                                           {"x", 0},
                                                           {"fontSize", 0},
                                                           {"lineHeight", 0},
                                                           {"lineY", 0},
                                                           {"currentLineHeight", 0},
                                                           {"currentFirstLineIndent", 0},
                                                           {"leftIndent", 0},
                                                           {"rightIndent", 0},
                                                           {"currentRenderedLineIndex", 0},
                                                           {"renderTextFromMargin", 0},
                                                           {"isFirstLine", 0},
                                                           {"elementOnFirstLine", 0},
                                                           {"color", 0},
                                                           {"objectWidth", 0}};
        return members.count(name) > 0;
    }

    bool number(double value, bool whole) {
        if (!std::isfinite(value)) {
            return false;
        }
        switch (state()) {
        case State::color:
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
        static const std::map<std::string, std::pair<double StoredLine::*, Member>> numbers = {
            {"x", {&StoredLine::x, mX}},
            {"fontSize", {&StoredLine::fontSize, mFontSize}},
            {"lineHeight", {&StoredLine::lineHeight, mLineHeight}},
            {"lineY", {&StoredLine::lineY, mLineY}},
            {"currentLineHeight", {&StoredLine::currentLineHeight, mCurrentLineHeight}},
            {"currentFirstLineIndent",
             {&StoredLine::currentFirstLineIndent, mCurrentFirstLineIndent}},
            {"leftIndent", {&StoredLine::leftIndent, mLeftIndent}},
            {"rightIndent", {&StoredLine::rightIndent, mRightIndent}}};
        if (auto it = numbers.find(key_); it != numbers.end()) {
            line_.*(it->second.first) = value;
            seen_ |= it->second.second;
            return true;
        }
        if (key_ == "currentRenderedLineIndex") {
            if (!whole || value < 0 || value > 1e9) {
                return false;
            }
            line_.currentRenderedLineIndex = int(value);
            seen_ |= mLineIndex;
            return true;
        }
        if (key_ == "objectWidth") {
            if (value < 0 || value > 1e9) {
                return false;
            }
            line_.objectWidth = value;
            return true;
        }
        return !isLineMember(key_);
    }

    bool lineString(const std::string& value) {
        if (key_ == "text") {
            line_.text = value;
            seen_ |= mText;
        } else if (key_ == "font") {
            line_.font = value;
            seen_ |= mFont;
        } else if (key_ == "textAlignment") {
            line_.textAlignment = value;
            seen_ |= mAlignment;
        } else {
            return !isLineMember(key_);
        }
        return true;
    }

    bool finishLine() {
        if (seen_ != allMembers || line_.fontSize < 0.01 || line_.fontSize > 10000) {
            return false;
        }
        run_.lines.push_back(std::move(line_));
        return true;
    }

    bool finishRun() {
        if (textIsPlaceholder_) {
            if (hasItems_) {
                return false;
            }
        } else if (!hasTexts_ || !hasItems_ || texts_ != run_.lines.size()) {
            return false;
        }
        runs.push_back(std::move(run_));
        return true;
    }

    std::vector<State> stack_;
    std::string key_;
    StoredRun run_;
    StoredLine line_;
    unsigned seen_ = 0;
    size_t texts_ = 0, colors_ = 0;
    bool hasTexts_ = false, hasItems_ = false, textIsPlaceholder_ = false, done_ = false;
};

std::optional<AscentCache> readAscents(const json& baseline) {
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
                if (!numbers[i].is_number() || !std::isfinite(numbers[i].get<double>())) {
                    return std::nullopt;
                }
                three[i] = numbers[i].get<double>();
            }
            // A size spelt otherwise is simply measured again.
            if (auto size = toNumber(sizeText)) {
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
    if (!json::sax_parse(wrapCache, &reader) || !reader.complete()) {
        return std::nullopt;
    }
    auto ascents = readAscents(json::parse(baselineCache, nullptr, false));
    if (!ascents) {
        return std::nullopt;
    }
    return ReplayLayout{std::move(reader.runs), std::move(*ascents)};
}

std::optional<ReplayLayout> readStoredLayout(const json& wrapCache, const json& baselineCache) {
    if (!wrapCache.is_array()) {
        return std::nullopt;
    }
    return readStoredLayout(wrapCache.dump(), baselineCache.dump());
}

} // namespace quillet
