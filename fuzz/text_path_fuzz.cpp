// The whole text path on arbitrary bytes: parse, lay out on real fonts, write the JSON documents
// the commands print. Whatever comes in, what goes out is valid UTF-8 and valid JSON.
#include "quillet/block_items.h"
#include "quillet/html.h"
#include "quillet/html_json.h"
#include "quillet/quillet.h"
#include "tovik/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

void mustBeValid(const std::string& written) {
    if (!tovik::isValidUtf8(written) || !nlohmann::json::accept(written)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // Two bytes of options, then the text.
    const uint8_t flags = data[0];
    const double width = 20 + data[1];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    mustBeValid(quillet::html::toJson(quillet::html::parsestr(text)));

    quillet::Options options;
    options.text = text;
    options.isHTML = flags & 1;
    options.useHTMLSpacing = flags & 2;
    options.width = width;
    options.noCache = true;
    static quillet::Engine engine; // the fuzzing process's: loaded once, caching off throughout
    const quillet::Block block = engine.autoWrappedText(options);
    const std::string written = tovik::dumpJson(quillet::blockJson(block));
    mustBeValid(written);
    // The lines are made valid where the text comes in: no replacement is needed to write them.
    const nlohmann::json document = nlohmann::json::parse(written);
    for (const auto& item : document["items"]) {
        if (item.contains("text") && item["text"].is_string() &&
            item["text"] != tovik::validUtf8(item["text"].get<std::string>())) {
            std::abort();
        }
    }
    if (!(block.width >= 0) || !(block.height >= 0)) {
        std::abort();
    }
    return 0;
}
