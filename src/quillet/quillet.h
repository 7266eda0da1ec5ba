// The rich-text engine: lays out HTML or plain text into a block of single-line text pieces
// wrapped to a width, formatted from a style sheet and the elements' own attributes.
#pragma once

#include "quillet/layout_tree.h"
#include "tovik/text_styles.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace quillet {

// A number or a percentage ("260", "50%").
struct SizeValue {
    SizeValue(double value) : text(formatNumber(value)) {}
    SizeValue(const char* value) : text(value) {}
    SizeValue(std::string value) : text(std::move(value)) {}
    std::string text;
};

// What a link tap hands to the handler: the tapped piece (the event's target), its id and the
// link's attributes ("href", "text", "color" and the rest).
struct LinkEvent {
    std::string id;
    std::shared_ptr<Attributes> attr;
    platform::DisplayObject* target = nullptr;
};
using LinkHandler = std::function<void(const LinkEvent&)>;

struct Options {
    std::optional<std::string> text;
    std::optional<std::string> font;          // "Helvetica"
    std::optional<double> size;               // 12
    std::optional<SizeValue> lineHeight;      // the size; "P%" of the size
    std::optional<std::vector<double>> color; // {0, 0, 0, 255}
    std::optional<SizeValue> width;           // the content width; "P%" of it
    std::optional<std::string> textAlignment;
    std::optional<double> minCharCount;            // 5
    std::optional<double> minWordLen;              // 2
    std::optional<double> maxHeight;               // 0: no limit
    const tovik::TextStyles* textstyles = nullptr; // kept by the caller during the call
    std::optional<std::string> defaultStyle;       // "body"
    bool isHTML = false;
    bool useHTMLSpacing = false;
    LinkHandler handler;
    std::optional<std::string> hyperlinkFillColor; // "0,0,255,0"
    std::optional<std::string> hyperlinkTextColor; // "0.494,0.161,0.537,255"
    std::optional<bool> cacheToDB;                 // true
    std::string cacheDir;
    bool noCache = false; // stays on for every later call of the same Engine
    bool testing = false; // stays on for every later call of the same Engine
};

// The laid-out text: a group whose top-left corner is where the caller puts it.
struct Block {
    std::shared_ptr<LayoutNode> layout; // children in the block's own layout coordinates
    std::optional<double> yAdjustment;  // top edge of the content; absent for an empty block
    double left = 0, top = 0, width = 0, height = 0; // bounds in layout coordinates
    int measures = 0;      // text measurements made (measuring objects and ascent probes)
    bool replayed = false; // the lines came from the layout cache
    LinkHandler handler;
};

class TextContainer;

// What an Engine lays out with, fixed when it is made; the defaults are the app's.
struct EngineOptions {
    TextContainer* container = nullptr; // measures the text; the platform's fonts for nothing
    // Widths added up from known words' widths, and fits that the characters' advances already
    // prove, are not measured; turned off to compare.
    bool fitShortcut = true;
    // Learned widths are read from and written to the database (never when caching is off).
    bool storeWordWidths = true;
};

// One user of the engine: the app for one start, a command, a benchmark, a test. It loads the
// engine with its first layout, and the `testing` and `noCache` options one of its layouts turns
// on stay on for its later layouts. A new Engine starts with both off and loads again. The caller
// keeps the options' container alive while the Engine lays out.
class Engine {
  public:
    Engine() = default;
    explicit Engine(const EngineOptions& options) : options_(options) {}

    Block autoWrappedText(const Options& options);

    // Loads the font metrics and opens the cache database; autoWrappedText calls it too. When a
    // runtime is running, the database closes when its host reports the application's exit.
    void load();

  private:
    EngineOptions options_;
    bool loaded_ = false;
    bool testing_ = false;
    bool noCache_ = false;
};

// Closes the cache database (the application is exiting). The database, the learned widths and
// the decoded layouts are the process's, shared by every Engine, as the cache files are.
// They are caches, not switches: what an Engine lays out with is its EngineOptions.
void closeEngine();

// Deletes the file store of `cacheDir` (when given) and the cache database file.
void clearAllCaches(const std::string& cacheDir = "");

} // namespace quillet
