/*
 * Lays out one text as a Block of nodes, reusing earlier work where it can.
 * Engine::autoWrappedText gathers the settings, the layout cache and the group being built in one
 * Call, prepares the text, feeds it paragraph by paragraph to the renderer and moves the result
 * into a Block. The steps share that Call, so their order counts: option defaults, then the named
 * style, then the snapshot of starting settings, then the paragraphs. A call may be answered by a
 * kept block, by replaying a stored layout, or by a fresh layout that is recorded and stored.
 */
#include "platform/events.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "quillet/commands.h"
#include "quillet/engine_support.h"
#include "quillet/entities.h"
#include "quillet/layout_cache.h"
#include "quillet/line_layout.h"
#include "quillet/quillet.h"
#include "quillet/references.h"
#include "quillet/style_record.h"
#include "quillet/word_widths.h"
#include "tovik/files.h"
#include "tovik/utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace quillet {

namespace {

// The search goes on behind the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty: find would then match at every position and the loop
// would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// Every run of bytes in `set` becomes `by`; the stretches between runs are copied whole.
std::string collapseRuns(const std::string& text, const char* set, char by) {
    // One flag for each byte value makes the membership test a single lookup. The casts to
    // unsigned char keep bytes from 0x80 up from turning into negative indexes where char is
    // signed.
    std::array<bool, 256> inSet{};
    for (const char* c = set; *c; ++c) {
        inSet[static_cast<unsigned char>(*c)] = true;
    }
    std::string out;
    out.reserve(text.size());
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* start = at;
        while (at < end && !inSet[static_cast<unsigned char>(*at)]) {
            ++at;
        }
        out.append(start, size_t(at - start));
        // Text that ends outside a run gets no extra `by`; only a run that was really met produces
        // one.
        if (at == end) {
            break;
        }
        out += by;
        while (at < end && inSet[static_cast<unsigned char>(*at)]) {
            ++at;
        }
    }
    return out;
}

// Whether a tag named `name` (lower case) starts at `at`, or its end tag when `end`.
bool tagAt(const std::string& text, size_t at, const char* name, bool end) {
    if (text[at] != '<') {
        return false;
    }
    size_t i = at + 1;
    if (end) {
        if (i >= text.size() || text[i] != '/') {
            return false;
        }
        ++i;
    }
    // Setting bit 0x20 folds an ASCII capital onto its small letter, so "<PRE" matches "pre".
    for (const char* c = name; *c; ++c, ++i) {
        if (i >= text.size() || (text[i] | 0x20) != *c) {
            return false;
        }
    }
    // The name has to end here: "<pre>" and "<pre class" match, while "<present" does not because
    // a letter follows.
    return i == text.size() || !detail::isAlnum(text[i]);
}

// Inside a pre element the line breaks become br elements (but the one right after the start
// tag, which goes) and runs of spaces stay; elsewhere line breaks become one space and, with
// `spaces`, every run of spaces and tabs one space.
std::string collapseMarkupWhiteSpace(const std::string& text, bool spaces) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        size_t pre = at;
        // The test runs at `at` itself first and then at each later '<', so a pre at the very
        // start is found. Without one, `pre` ends up at the text's size and the rest counts as
        // outside.
        while (pre < text.size() && !tagAt(text, pre, "pre", false)) {
            pre = text.find('<', pre + 1);
            pre = pre == std::string::npos ? text.size() : pre;
        }
        // Line breaks turn into spaces first, so the second pass can merge them with the blanks
        // around them: "a", space, line feed, space, "b" becomes "a" and "b" with three spaces
        // between, then with one.
        std::string outside = collapseRuns(text.substr(at, pre - at), "\r\n", ' ');
        out += spaces ? collapseRuns(outside, " \t", ' ') : outside;
        if (pre == text.size()) {
            break;
        }
        size_t content = text.find('>', pre);
        // A start tag that is never closed takes the rest of the text with it, unchanged.
        content = content == std::string::npos ? text.size() : content + 1;
        out.append(text, pre, content - pre);
        // At most one break is dropped, written as \r, \n or \r\n; a second one is content and
        // becomes a br.
        if (content < text.size() && text[content] == '\r') {
            ++content;
        }
        if (content < text.size() && text[content] == '\n') {
            ++content;
        }
        size_t end = content;
        while (end < text.size() && !tagAt(text, end, "pre", true)) {
            end = text.find('<', end + 1);
            end = end == std::string::npos ? text.size() : end;
        }
        for (size_t i = content; i < end; ++i) {
            // The \r of a \r\n pair is skipped and its \n writes the br, so the pair counts as one
            // break.
            if (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n') {
                continue;
            }
            if (text[i] == '\r' || text[i] == '\n') {
                out += "<br>";
            } else {
                out += text[i];
            }
        }
        // The end tag is not consumed here. The next round starts on it and copies it as outside
        // text.
        at = end;
    }
    return out;
}

// The layout is a group without children rather than null, because addBlockDisplay reads the
// layout's children without a check.
Block emptyBlock() {
    Block block;
    block.layout = makeGroup();
    return block;
}

std::string prepareText(const Call& call, std::string text) {
    // Bytes that are not UTF-8 become U+FFFD before anything measures or stores the text.
    text = tovik::validUtf8(text);
    // These are the UTF-8 bytes of U+2028 and U+2029, the line and paragraph separators. They are
    // dropped, so only \r and \n are left to end a paragraph.
    replaceAll(text, "\xE2\x80\xA8", "");
    replaceAll(text, "\xE2\x80\xA9", "");
    if (!call.s.isHTML) {
        text = entities::unescapeForMarkup(text);
    }
    // The placeholder is swapped after the entity step, so the tag it yields does not go through
    // that step.
    replaceAll(text, "[[[br]]]", "<br>");
    return text;
}

// Reads call.minCharCount, which the caller must have set before. The HTML flags, alignment and
// minimum word length are not touched here.
void fillSettings(Call& call, const Options& o, double width) {
    Settings& s = call.s;
    s.font = o.font.value_or("Helvetica");
    s.fontvariation = std::string();
    s.size = o.size.value_or(12);
    s.color = Color{0, 0, 0, 255};
    // Fewer than three numbers leave the text black. A missing fourth gives alpha 255, so 255, 0,
    // 0 becomes 255, 0, 0, 255.
    if (o.color && o.color->size() >= 3) {
        const auto& c = *o.color;
        s.color = Color{c[0], c[1], c[2], c.size() > 3 ? c[3] : 255};
    }
    s.width = width;
    s.caseName = "none";
    s.spaceBefore = s.spaceAfter = s.firstLineIndent = s.currentFirstLineIndent = 0;
    s.leftIndent = s.rightIndent = 0;
    s.minLineCharCount = call.minCharCount;
    s.maxHeight = o.maxHeight.value_or(0);
    s.yOffset = 0;
    s.lineHeight = s.size;
    // A percentage counts against the font size: "150%" at size 12 gives 18. A value that cannot
    // be read falls back to the font size.
    if (o.lineHeight) {
        s.lineHeight = applyPercent(o.lineHeight->text, s.size).value_or(s.size);
    }
}

// Splits into paragraphs ending at a line feed (hard) or carriage return (soft) and lays them
// out one below the other; command lines only change the settings.
void layOutParagraphs(Call& call, const std::string& text) {
    bool previousSoft = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        // Without a closing break the last paragraph runs through the final character and counts
        // as hard.
        if (end == std::string::npos) {
            end = text.size() - 1;
        }
        // For "a\rb\n" the paragraph "a" is soft, and "b" is then rendered as hard with
        // previousSoft set.
        const bool soft = text[end] == '\r';
        const std::string paragraph = trimmed(text.substr(start, end + 1 - start));
        if (paragraph.compare(0, 3, "###") == 0) {
            runCommandLine(call, paragraph);
        } else {
            renderParagraph(call, paragraph, !soft, previousSoft);
        }
        // Command lines update this too, so a paragraph after a command line sees how that line
        // ended, not how the paragraph before it did.
        previousSoft = soft;
        start = end + 1;
    }
}

void finishBlock(Call& call, Block& block) {
    // The bounds have to be read before the next line moves the group out of the call, which
    // leaves call.block null.
    Bounds bounds = call.block->ownBounds();
    block.layout = std::move(call.block);
    // Never positive: a top of -9 gives -9, a top of 4 gives 0.
    block.yAdjustment = bounds.empty ? 0 : std::min(0.0, bounds.top);
    block.left = bounds.empty ? 0 : bounds.left;
    block.top = bounds.empty ? 0 : bounds.top;
    block.width = bounds.width();
    block.height = bounds.height();
    block.layout->ref = RefPoint::topLeft;
    block.measures = call.measures;
}

// What a replay's block depends on besides the cache key and the style sheet: the caller's other
// options and the engine's settings, as one text that is equal only when they all are.
class Inputs {
  public:
    // The raw bytes are taken instead of printed digits, so no precision is lost and two different
    // values cannot look equal through rounding.
    void add(double number) {
        char bytes[sizeof number];
        std::memcpy(bytes, &number, sizeof number);
        text_.append(bytes, sizeof number);
    }
    void add(const std::string& text) {
        // The length goes in front so that neighbouring texts cannot run together: "ab", "c" and
        // "a", "bc" give different results.
        add(double(text.size()));
        text_ += text;
    }
    template <typename T> void add(const std::optional<T>& value) {
        // The flag keeps an absent option apart from one that is set to zero or to an empty text.
        text_ += value ? '1' : '0';
        if (value) {
            add(*value);
        }
    }
    void add(const SizeValue& value) { add(value.text); }
    void add(const std::vector<double>& numbers) {
        add(double(numbers.size()));
        for (double number : numbers) {
            add(number);
        }
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// An option that changes the layout has to be added here, or a block kept under another value of
// it would be handed out. The handler is left out because autoWrappedText puts the current one
// into a kept block.
std::string replayInputs(const Options& o, double screenWidth) {
    Inputs in;
    in.add(o.font);
    in.add(o.size);
    in.add(o.lineHeight);
    in.add(o.color);
    in.add(o.width);
    in.add(o.textAlignment);
    in.add(o.minCharCount);
    in.add(o.minWordLen);
    in.add(o.maxHeight);
    in.add(o.defaultStyle);
    in.add(o.hyperlinkFillColor);
    in.add(o.hyperlinkTextColor);
    // Each flag has its own binary digit, so the sum tells all eight combinations apart: HTML with
    // the shortcut on gives 1 + 4 = 5.
    in.add(double(o.isHTML) + 2 * double(o.useHTMLSpacing) + 4 * double(fitShortcutOn()));
    in.add(screenWidth);
    in.add(devicePpi());
    return in.take();
}

bool holdsImage(const LayoutNode& node) {
    if (node.kind == NodeKind::image) {
        return true;
    }
    return std::any_of(node.children.begin(), node.children.end(),
                       [](const auto& child) { return holdsImage(*child); });
}

// A replay is kept when making it read nothing but the stored layout: no picture files, no
// measurements, no warnings (a later copy would not give them again).
bool keepable(const Call& call, const Block& block) {
    return call.measures == 0 && !call.warned && block.layout && !holdsImage(*block.layout);
}

} // namespace

double Call::measureWidth(const std::string& text) {
    // Counted whichever branch answers. keepable relies on this to recognise a replay that needed
    // no measuring.
    ++measures;
    return fitShortcutOn() ? wordWidths(s.font, s.size).width(text)
                           : measureText(s.font, s.size, text).width;
}

void Engine::load() {
    if (loaded_) {
        return;
    }
    // Set before the work, so later calls return at once and the exit listener is added once for
    // this engine.
    loaded_ = true;
    const UsingEngineOptions scope(options_);
    fontVariations();
    openDatabase();
    // The hosts report the application's exit as a system event; the database closes then.
    if (platform::hasRuntime()) {
        platform::runtime().events().addListener(
            platform::events::systemEvent, [](const nlohmann::json& payload) {
                // The object check comes first because value() throws on any other JSON type; a
                // missing "type" reads as an empty text.
                if (payload.is_object() &&
                    payload.value("type", "") == platform::events::applicationExit) {
                    closeEngine();
                }
            });
    }
}

void closeEngine() {
    saveWordWidths();
    closeDatabase();
}

Block Engine::autoWrappedText(const Options& o) {
    load();
    Call call;
    bool cacheToDB = true;
    if (testing_ || o.testing) {
        platform::log("autoWrappedText: testing flag is true.");
        platform::log("----------");
    }
    // Both flags stick: once a call asks for testing or no caching, later calls on this engine
    // keep it.
    testing_ = testing_ || o.testing;
    noCache_ = noCache_ || o.noCache;
    // A copy is changed, so switching off the storing of word widths leaves the engine's own
    // options as they were.
    EngineOptions inUse = options_;
    inUse.storeWordWidths = inUse.storeWordWidths && !noCache_;
    const UsingEngineOptions scope(inUse);
    call.testing = testing_;
    call.styles = o.textstyles;
    call.handler = o.handler;
    call.hyperlinkFillColor = o.hyperlinkFillColor.value_or(call.hyperlinkFillColor);
    call.hyperlinkTextColor = o.hyperlinkTextColor.value_or(call.hyperlinkTextColor);
    if (o.cacheToDB) {
        cacheToDB = *o.cacheToDB;
    }
    std::string cacheDir = o.cacheDir;
    if (!o.text) {
        return emptyBlock();
    }
    call.screenWidth = screenContentWidth();
    double width = call.screenWidth;
    if (o.width) {
        // On a screen 320 wide, "50%" gives 160; a width that cannot be read gives the full 320.
        width = applyPercent(o.width->text, call.screenWidth).value_or(call.screenWidth);
    }
    call.callerWidth = width;
    // Clearing both places makes `caching` false below, so this call neither looks up nor stores a
    // layout.
    if (noCache_) {
        cacheDir.clear();
        cacheToDB = false;
        platform::log("WARNING: quillet: caching turned off for testing.");
    }
    const bool caching = cacheToDB || !cacheDir.empty();
    std::string key;
    LayoutCache cache;
    std::shared_ptr<const ReplayLayout> stored;
    std::string inputs; // of a replay from the database
    if (caching) {
        key = cacheKey(width, *o.text);
        stored = lookUpLayout(key, cacheToDB, cacheDir);
        if (stored) {
            // `inputs` is filled only on this path, so being non-empty later marks a replay that
            // may be kept. A match returns the finished block without laying anything out.
            if (cacheToDB && !call.testing && !o.text->empty()) {
                inputs = replayInputs(o, call.screenWidth);
                if (auto kept = keptReplay(*stored, inputs, o.textstyles)) {
                    kept->handler = o.handler;
                    return std::move(*kept);
                }
            }
            cache = replayCache(stored, call.ascents);
        } else {
            cache = recordingCache();
        }
        // The call points to a local, so `cache` must stay alive until the layout is done and its
        // recording stored.
        call.cache = &cache;
    }
    call.s.minWordLen = o.minWordLen.value_or(2);
    if (o.text->empty()) {
        return emptyBlock();
    }
    call.s.isHTML = o.isHTML;
    call.s.useHTMLSpacing = o.useHTMLSpacing;
    call.s.textAlignment =
        o.textAlignment ? fixCapsForReferencePoint(*o.textAlignment) : std::string("Left");
    std::string text = prepareText(call, *o.text);
    call.minCharCount = o.minCharCount.value_or(5);
    fillSettings(call, o, width);
    call.lineY = 0;
    call.lineX = 0;
    // Applied over the defaults from the options, and only when the caller gave a style sheet.
    if (call.styles) {
        applyNamedStyle(call, o.defaultStyle.value_or("body"));
    }
    // Taken after the default style, so that a "###reset" line returns to that style and not to
    // the bare options.
    call.starting =
        StartingSettings{call.s.font, call.s.size, call.s.lineHeight, call.s.color, call.s.width};
    // Markup has its line breaks turned into spaces or br elements before the split into
    // paragraphs, so breaks in the source do not cut it. Plain text keeps its breaks and at most
    // has its blanks merged.
    if (call.s.isHTML) {
        text = trimmed(collapseMarkupWhiteSpace(text, call.s.useHTMLSpacing));
    } else if (call.s.useHTMLSpacing) {
        text = collapseRuns(text, " \t", ' ');
    }
    // The added line feed makes the last paragraph a hard one. A lone line feed is already one
    // empty paragraph and would become two.
    if (text != "\n") {
        text += '\n';
    }
    call.s.isFirstTextInBlock = true;
    call.s.isFirstLine = true;
    call.block = makeGroup();
    layOutParagraphs(call, text);
    Block block;
    block.replayed = isReplay(call);
    block.handler = call.handler;
    // A replay came from the store, so only a fresh layout is written back.
    if (caching && !block.replayed) {
        storeLayout(key, StoredLayout{cache.wrapCache, baselineJson(call.ascents)}, cacheToDB,
                    cacheDir);
    }
    finishBlock(call, block);
    // Has to follow finishBlock, since keepable looks through block.layout, which is null until
    // then.
    if (block.replayed && !inputs.empty() && keepable(call, block)) {
        keepReplay(*stored, std::move(inputs), o.textstyles, block);
    }
    return block;
}

// An empty cacheDir skips the directory step. The decoded layouts are forgotten as well as the
// files, so that the ones in memory do not outlast them.
void clearAllCaches(const std::string& cacheDir) {
    if (!cacheDir.empty()) {
        tovik::rmDir(cacheDir + "/quillet", tovik::BaseDirectory::caches, true);
    }
    forgetDecodedLayouts();
    const std::string path = databasePath();
    if (!path.empty()) {
        platform::removeFile(path);
    }
}

} // namespace quillet
