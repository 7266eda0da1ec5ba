/*
 * Reads and writes UTF-8 one character at a time. decodeUtf8 is the single reader: the length
 * check, the validity test and the repair call it with its default strict rule and step by the
 * length it reports. appendUtf8 is the writer behind utf8. No state is kept between calls.
 */
#include "tovik/utf8.h"

namespace tovik {

Utf8Character decodeUtf8(std::string_view text, size_t at, Utf8Rule rule) {
    if (at >= text.size()) {
        return {};
    }
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    const bool strict = rule == Utf8Rule::strict;
    // What an ill-formed piece of `length` bytes reads as.
    const auto illFormed = [strict, lead](size_t length) {
        return strict ? Utf8Character{0xFFFD, length, false} : Utf8Character{lead, 1, false};
    };
    size_t continuation = 0;
    unsigned low = 0x80, high = 0xBF; // the range of the second byte
    if (!strict && lead >= 0xC0) {
        continuation = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    } else if (strict && lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
    } else if (strict && lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        low = lead == 0xE0 ? 0xA0 : low;   // no overlong three-byte forms
        high = lead == 0xED ? 0x9F : high; // no surrogates
    } else if (strict && lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        low = lead == 0xF0 ? 0x90 : low;   // no overlong four-byte forms
        high = lead == 0xF4 ? 0x8F : high; // nothing above U+10FFFF
    } else {
        return illFormed(1); // a continuation byte, an overlong two-byte lead, or no lead at all
    }
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
    char32_t codePoint = lead & (0x3F >> continuation);
    for (size_t i = 1; i <= continuation; ++i) {
        if (at + i >= text.size() || byte(at + i) < low || byte(at + i) > high) {
            // Here i counts the bytes accepted so far, lead included. In E2 82 41 the strict piece
            // is 2 bytes long and 41 is read next as "A".
            return illFormed(i);
        }
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
        // The narrowed range applies to the second byte alone.
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, continuation + 1, true};
}

void appendUtf8(std::string& out, uint32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        out += replacementCharacter;
        return;
    }
    if (c < 0x80) {
        out += char(c);
        return;
    }
    if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
    }
    // The last six bits are written here for the two, three and four byte forms alike; U+20AC ends
    // in AC.
    out += char(0x80 | (c & 0x3F));
}

std::string utf8(uint32_t codePoint) {
    std::string bytes;
    appendUtf8(bytes, codePoint);
    return bytes;
}

size_t utf8CharacterLength(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const Utf8Character piece = decodeUtf8(text, at);
    return piece.whole ? piece.length : 0;
}

bool isValidUtf8(std::string_view text) {
    // A piece is at least 1 byte long while `at` is inside the text, so the loop ends.
    for (size_t at = 0; at < text.size();) {
        const Utf8Character piece = decodeUtf8(text, at);
        if (!piece.whole) {
            return false;
        }
        at += piece.length;
    }
    return true;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t kept = 0; // the start of the valid bytes not copied yet
    for (size_t at = 0; at < text.size();) {
        const Utf8Character piece = decodeUtf8(text, at);
        if (!piece.whole) {
            // Copies the valid run before the bad piece, then skips that piece: "a", FF, "b" gives
            // "a", U+FFFD, "b".
            out.append(text.substr(kept, at - kept));
            out += replacementCharacter;
            kept = at + piece.length;
        }
        at += piece.length;
    }
    out.append(text.substr(kept));
    return out;
}

std::string dumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tovik
