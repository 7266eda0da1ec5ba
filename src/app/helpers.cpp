/*
 * Prepares article text, share text, link addresses and week numbers for the screens, keeping no
 * state between calls. Text clean-up and percent-encoding both build on one replace-all pass. The
 * address checks share a scheme parser and a byte filter, and the wider check asks the web check
 * first. The colour lookups all go through one range test before they index the palette.
 */
#include "app/helpers.h"

#include "app/palette.h"
#include "platform/shapes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace app {

namespace {

// Every occurrence of `from`, scanning from the start; a replacement is not scanned again.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    // `from` must not be empty: find would then match at `start` each time and the loop would
    // never move on.
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start, std::string::npos);
    return out;
}

// A missing week fails before it is dereferenced, so callers may use *week once this returns true.
bool isWeekOfLent(std::optional<int> week) {
    return week && *week >= 1 && *week <= 7;
}

} // namespace

std::string fixUpContent(const std::string& text) {
    // Each step works on the result of the one before. No-break spaces come first so that the
    // later steps see them as plain ones: with one before "</b>", "a </b>b" arises first and then
    // becomes "a</b> b".
    const std::array<std::pair<std::string, std::string>, 10> steps{{
        {"\xC2\xA0", " "},
        {" </a>", "</a> "},
        {"</a>.", ".</a>"},
        {" </b>", "</b> "},
        {"</b>.", ".</b>"},
        {"</strong>.", ".</strong>"},
        {" </i>", "</i> "},
        {"</i>.", ".</i>"},
        {" </em>", "</em> "},
        {"</em>.", ".</em>"},
    }};
    std::string out = text;
    for (const auto& [from, to] : steps) {
        out = replaceAll(out, from, to);
    }
    return out;
}

std::string url_encode(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const std::string crlf = replaceAll(text, "\n", "\r\n");
    std::string out;
    // No byte writes more than three characters, so this reservation is enough for the whole
    // result.
    out.reserve(crlf.size() * 3);
    // Unsigned, so bytes from 0x80 up stay positive and c >> 4 stays within 0 to 15: 0xE9 gives
    // "%E9".
    for (unsigned char c : crlf) {
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum) {
            out += char(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A missing text stays missing, while an empty one gives an empty string.
std::optional<std::string> url_encode(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return url_encode(*text);
}

namespace {

// The scheme before the first ':', in lower case; empty when there is none.
std::string schemeOf(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return scheme;
}

bool hasOddBytes(const std::string& address) {
    return std::any_of(address.begin(), address.end(),
                       [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// After "scheme:", "//" and a host: something that does not start a path, query or fragment.
bool hasHost(const std::string& address, size_t schemeLength) {
    const size_t host = schemeLength + 3;
    return address.compare(schemeLength, 3, "://") == 0 && address.size() > host &&
           std::string("/?#\\").find(address[host]) == std::string::npos;
}

} // namespace

bool isWebAddress(const std::string& address) {
    if (hasOddBytes(address)) {
        return false;
    }
    const std::string scheme = schemeOf(address);
    // An accepted scheme means that a colon was found, so the length passed to hasHost lies inside
    // the address.
    return (scheme == "http" || scheme == "https") && hasHost(address, scheme.size());
}

bool isOpenableAddress(const std::string& address) {
    if (isWebAddress(address)) {
        return true;
    }
    // "mailto:" is 7 bytes long, so at least one more has to follow.
    return !hasOddBytes(address) && schemeOf(address) == "mailto" && address.size() > 7;
}

platform::Color getWeekColour(std::optional<int> week) {
    return isWeekOfLent(week) ? palette::weekColours[*week] : palette::weekColours[0];
}

platform::Color getBorderColor(std::optional<int> week) {
    return isWeekOfLent(week) ? palette::weekColours[*week] : palette::purple;
}

platform::Color getWeekTextColour(std::optional<int> week) {
    return isWeekOfLent(week) ? palette::weekTextColours[*week] : palette::weekTextColours[0];
}

platform::Color getBorderTextColor(std::optional<int> week) {
    return isWeekOfLent(week) ? palette::weekTextColours[*week] : palette::purple;
}

platform::Rect* addWhiteSpace(platform::Group& group, double y, double height) {
    auto* space = group.add<platform::Rect>(100, height);
    space->setPosition(0, y);
    space->setVisible(false);
    return space;
}

} // namespace app
