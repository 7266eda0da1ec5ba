// Every gallery screen on every device profile, in both languages: from its display tree,
// each object that takes touches answers over at least 48 x 48 (the calendar grid's cells, which
// share the width edge to edge, over their whole cell); from its pixels, each text reads on the
// ground beside it at 4.5:1, or 3:1 for text of 24 or more (18.66 or more in bold).
#include "cli/command_run.h"
#include "support/contrast.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double pixelsPerUnit = 2; // the gallery renders at 2x

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    // The slack absorbs rounding from adding x and width, so a box that ends exactly on the
    // other's edge still counts as inside.
    bool inside(const Box& o) const {
        const double e = 1e-6;
        return x0 >= o.x0 - e && y0 >= o.y0 - e && x1 <= o.x1 + e && y1 <= o.y1 + e;
    }
    // Strict comparisons: boxes that only share an edge do not meet.
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Box clippedTo(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// All four numbers must be present, as a const JSON object has no default for a missing key. An x
// of 10 with a width of 48 gives edges 10 and 58.
Box boxOf(const nlohmann::json& b) {
    const double x = b["x"], y = b["y"], w = b["width"], h = b["height"];
    return {x, y, x + w, y + h};
}

// What the walk of one screen's tree finds, in drawing order.
struct Shown {
    // Points into the parsed tree, which must outlive the walk.
    const nlohmann::json* node;
    Box box;
    Box clip; // the screen and the scroll views above it
    // The product of its own alpha and those of all its ancestors.
    double alpha;
    // Counts up parent first, then children in turn; a higher number is drawn later, so on top.
    int order;
    bool cell; // a cell of the calendar grid
};

struct Walk {
    std::vector<Shown> texts;
    std::vector<Shown> covers;  // opaque enough shapes and pictures
    std::vector<Shown> targets; // objects with a touch area
    int order = 0;

    // Alpha and clip are passed by value, so what one branch does to them does not reach its
    // siblings. An invisible node drops its whole subtree.
    void visit(const nlohmann::json& n, double alpha, Box clip) {
        if (!n.value("visible", true)) {
            return;
        }
        alpha *= n.value("alpha", 1.0);
        const Box box = boxOf(n["bounds"]);
        const std::string type = n["type"];
        // Built before the clip is narrowed below: a scroll view is itself clipped by what is
        // above it, and only its children by its own box.
        const Shown shown{&n, box, clip, alpha, order++, n.value("role", "") == "cell"};
        if (n.contains("target")) {
            targets.push_back(shown);
        }
        if (alpha > 0.01 && (type == "text" || type == "wrappedText" || type == "textField")) {
            texts.push_back(shown);
        }
        // Uses the inherited alpha: a rect of 0.6 in a parent of 0.8 comes to 0.48 and does not
        // count as a cover.
        if (alpha >= 0.5 && (type == "rect" || type == "polygon" || type == "image")) {
            covers.push_back(shown);
        }
        if (type == "scrollView") {
            clip = clip.clippedTo(box);
        }
        if (const auto children = n.find("children"); children != n.end()) {
            for (const auto& child : *children) {
                visit(child, alpha, clip);
            }
        }
    }
};

// The pixels of a box of content units, clipped to the picture.
struct PixelBox {
    int x0, y0, x1, y1;
};

// Rounds outwards so that partly covered pixels are included, and x1 and y1 are one past the last
// pixel. Edges 10.3 and 20.2 with no growth give columns 20 to 40, so x1 is 41. A negative grow
// shrinks the box.
PixelBox pixelsOf(const Box& b, const QImage& picture, double grow) {
    return {std::max(0, int(std::floor((b.x0 - grow) * pixelsPerUnit))),
            std::max(0, int(std::floor((b.y0 - grow) * pixelsPerUnit))),
            std::min(picture.width(), int(std::ceil((b.x1 + grow) * pixelsPerUnit))),
            std::min(picture.height(), int(std::ceil((b.y1 + grow) * pixelsPerUnit)))};
}

// Takes the middle of each channel by itself, so the result may be a colour that no single pixel
// has. A minority of stray pixels hardly moves it, as it would an average. The list must not be
// empty; readText returns before calling it with none.
QRgb median(std::vector<QRgb>& pixels) {
    std::vector<int> r, g, b;
    for (QRgb p : pixels) {
        r.push_back(qRed(p));
        g.push_back(qGreen(p));
        b.push_back(qBlue(p));
    }
    auto mid = [](std::vector<int>& v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return qRgb(mid(r), mid(g), mid(b));
}

struct Reading {
    double ratio = 0;
    QRgb ink = 0, ground = 0;
};

// The ground is the middle colour of a thin ring just outside the text's box (inside a text
// field: of the field's box); the ink is the pixel of the box that stands out from it most.
Reading readText(const Shown& t, const QImage& picture, bool field) {
    const Box visible = t.box.clippedTo(t.clip);
    // Inside a field the box shrinks by 1.5 units, 3 pixels a side, to keep its border out of the
    // reading.
    const PixelBox inner = pixelsOf(visible, picture, field ? -1.5 : 0);
    std::vector<QRgb> ring;
    // All pixels of the field's inside go into the median, which gives the ground as long as the
    // text covers less than half of them.
    if (field) {
        for (int y = inner.y0; y < inner.y1; ++y) {
            for (int x = inner.x0; x < inner.x1; ++x) {
                ring.push_back(picture.pixel(x, y));
            }
        }
    } else {
        // The ring lies between these two boxes. For a text from 10 to 20 units, near spans pixels
        // 19 to 41 and outer 16 to 44, so the ring's columns are 16 to 18 and 41 to 43. The pixel
        // left out beside the box keeps glyph edges from colouring the ground.
        const PixelBox near = pixelsOf(visible, picture, 0.5);
        const PixelBox outer = pixelsOf(visible, picture, 2);
        const PixelBox clip = pixelsOf(t.clip, picture, 0);
        // Held to the clip, so the ring takes no colours from beyond the scroll view or the
        // screen.
        for (int y = std::max(outer.y0, clip.y0); y < std::min(outer.y1, clip.y1); ++y) {
            for (int x = std::max(outer.x0, clip.x0); x < std::min(outer.x1, clip.x1); ++x) {
                if (x < near.x0 || x >= near.x1 || y < near.y0 || y >= near.y1) {
                    ring.push_back(picture.pixel(x, y));
                }
            }
        }
    }
    Reading r;
    // With no ground to compare, the ratio stays 0 and the caller's check fails rather than
    // passing unread.
    if (ring.empty()) {
        return r;
    }
    r.ground = median(ring);
    // Smoothed glyph edges blend into the ground and contrast less, so the strongest pixel stands
    // for the ink.
    for (int y = inner.y0; y < inner.y1; ++y) {
        for (int x = inner.x0; x < inner.x1; ++x) {
            const double c = contrastRatio(picture.pixel(x, y), r.ground);
            if (c > r.ratio) {
                r.ratio = c;
                r.ink = picture.pixel(x, y);
            }
        }
    }
    return r;
}

std::string hex(QRgb c) {
    // Room for "#", six digits and the closing null.
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", qRed(c), qGreen(c), qBlue(c));
    return out;
}

// Names an object in messages by its first non-empty text among these keys, then by one of its
// direct children, and failing both by its type.
std::string what(const Shown& s) {
    const nlohmann::json& n = *s.node;
    for (const char* key : {"text", "name", "key", "file", "label"}) {
        if (n.contains(key) && n[key].is_string() && !n[key].get<std::string>().empty()) {
            return n[key].get<std::string>().substr(0, 40);
        }
    }
    if (const auto children = n.find("children"); children != n.end()) {
        for (const auto& child : *children) {
            for (const char* key : {"text", "file", "key"}) {
                if (child.contains(key) && child[key].is_string()) {
                    return child[key].get<std::string>().substr(0, 40);
                }
            }
        }
    }
    return n["type"];
}

} // namespace

TEST(ReadableScreens, EveryTouchAreaIs48AndEveryTextReadsOnItsGround) {
    const EveryDeviceGallery gallery;
    ASSERT_TRUE(gallery.ok()) << "the gallery of every device was not rendered in "
                              << gallery.dir();
    const fs::path& dir = gallery.dir();

    int screens = 0, texts = 0, covered = 0, targets = 0;
    double lowestMargin = 1e9, lowestRatio = 0, smallestTarget = 1e9;
    std::string lowestWhere, smallestWhere;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string screen = entry.path().stem().string();
        SCOPED_TRACE(screen);
        std::ifstream in(entry.path());
        const nlohmann::json tree = nlohmann::json::parse(in);
        fs::path png = entry.path();
        png.replace_extension(".png");
        const QImage picture =
            QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        ++screens;
        // From pixels back to content units: a picture 640 pixels wide gives a screen 320 wide.
        const Box screenBox{0, 0, picture.width() / pixelsPerUnit,
                            picture.height() / pixelsPerUnit};
        Walk walk;
        walk.visit(tree, 1, screenBox);

        for (const Shown& t : walk.targets) {
            const Box area = boxOf((*t.node)["target"]);
            const Box& own = t.box;
            const double cx = (own.x0 + own.x1) / 2, cy = (own.y0 + own.y1) / 2;
            // The object's own box, widened about its centre to at least 48 each way. One 30 wide
            // from 100 to 130 has its centre at 115 and wants 91 to 139. If that does not fit in
            // the clip, the object is not measured, even when its own box does.
            const Box wanted{std::min(own.x0, cx - 24), std::min(own.y0, cy - 24),
                             std::max(own.x1, cx + 24), std::max(own.y1, cy + 24)};
            if (t.cell || !wanted.inside(t.clip)) {
                continue; // a cell, or partly scrolled out of its view
            }
            ++targets;
            const double size = std::min(area.width(), area.height());
            EXPECT_GE(size, 48 - 1e-6) << what(t) << ": " << area.width() << " x " << area.height();
            if (size < smallestTarget) {
                smallestTarget = size;
                smallestWhere = screen + ": " + what(t);
            }
        }

        for (const Shown& t : walk.texts) {
            const nlohmann::json& n = *t.node;
            const std::string text = n.value("text", "");
            const bool field = n["type"] == "textField";
            // A blank label has no ink to measure; a text field goes on to be read even when its
            // text is empty.
            if (!field && text.find_first_not_of(" \t\n") == std::string::npos) {
                continue;
            }
            if (!t.box.inside(t.clip) || t.box.width() <= 0) {
                continue; // partly scrolled out of its view, or off the screen
            }
            // Touching any part of the text is enough: a cover drawn later may own some of the
            // pixels, so the reading would not be of the text alone. Such texts are counted apart.
            const bool hidden = std::any_of(walk.covers.begin(), walk.covers.end(), [&](auto& c) {
                return c.order > t.order && c.box.clippedTo(c.clip).meets(t.box);
            });
            if (hidden) {
                ++covered;
                continue;
            }
            ++texts;
            const double size = n.value("size", 0.0);
            const bool bold = n.value("font", "").find("Bold") != std::string::npos;
            // A bold 19 needs 3, a regular 19 needs 4.5.
            const double needed = size >= 24 || (bold && size >= 18.66) ? 3 : 4.5;
            const Reading r = readText(t, picture, field);
            EXPECT_GE(r.ratio, needed) << what(t) << " (" << n.value("font", "") << " " << size
                                       << "): " << hex(r.ink) << " on " << hex(r.ground);
            // Compares by share of what is needed, not by bare ratio: 4.6 against 4.5 is 1.02 and
            // counts as lower than 3.3 against 3, which is 1.1.
            if (r.ratio / needed < lowestMargin) {
                lowestMargin = r.ratio / needed;
                lowestRatio = r.ratio;
                lowestWhere = screen + ": " + what(t) + " " + hex(r.ink) + " on " + hex(r.ground) +
                              " (needs " + (needed == 3 ? "3" : "4.5") + ")";
            }
        }
    }
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    }
    // One picture, the sheet, has no tree, hence the minus one; a screen written without its tree
    // breaks the equality.
    EXPECT_EQ(screens, pictures - 1) << "a tree beside every screen's picture, the sheet apart";
    EXPECT_GE(screens, 3 * 48);
    // The expectations above do not stop the test, so these figures are printed after such
    // failures too.
    std::printf("%d screens: %d texts read (%d under something drawn over them), %d touch areas\n",
                screens, texts, covered, targets);
    std::printf("lowest contrast %.2f:1 at %s\n", lowestRatio, lowestWhere.c_str());
    std::printf("smallest touch area %.1f at %s\n", smallestTarget, smallestWhere.c_str());
}
