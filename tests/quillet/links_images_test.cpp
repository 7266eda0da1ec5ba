// Links (colour, attributes, taps), pictures, and the module flags that stay on.
#include "layout_helpers.h"
#include "platform/display_object.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/temporary_folder.h"
#include "quillet/block_display.h"
#include "tovik/display_helpers.h"
#include "tovik/files.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace quillet {
namespace {

using testing::htmlOptions;
using testing::Laid;
using testing::layOut;

// Every group under `object` that listens for taps.
void tappable(platform::DisplayObject* object, std::vector<platform::DisplayObject*>& out) {
    // The cast gives null for a leaf that is not a group, and for a null object, so the walk stops
    // there and adds nothing.
    auto* group = dynamic_cast<platform::Group*>(object);
    if (!group) {
        return;
    }
    // A group goes in before its descendants, so the list follows the order of the tree; the tap
    // test relies on this when it takes the first entry for the first link. The pointers are
    // borrowed from the tree and are good only while its root lives.
    if (group->hasTapListeners()) {
        out.push_back(group);
    }
    for (const auto& child : group->ownChildren()) {
        tappable(child.get(), out);
    }
}

TEST(Links, TakeTheLinkColourAndShareTheirAttributes) {
    // The nested b splits the link into two pieces, and the first keeps the space before it, so
    // the lookups below are for "there " and "now".
    Laid laid =
        layOut(htmlOptions("<p>go <a href='http://x.org' id='l1'>there <b>now</b></a></p>"));
    const BlockItem& there = laid.piece("there ");
    // The tolerance holds the colour to these three-decimal values: 126/255, about 0.49412, would
    // already fail against 0.494.
    EXPECT_NEAR(there.color[0], 0.494, 1e-9);
    EXPECT_NEAR(there.color[1], 0.161, 1e-9);
    EXPECT_NEAR(there.color[2], 0.537, 1e-9);
    EXPECT_EQ(there.color[3], 1);
    ASSERT_TRUE(there.link);
    EXPECT_EQ(there.link->id, "l1");
    EXPECT_EQ(there.link->attr->at("href"), "http://x.org");
    // The markup sets no text attribute; the layout adds it to the link's attributes, with the
    // piece's trailing space kept.
    EXPECT_EQ(there.link->attr->at("text"), "there ");
    const BlockItem& now = laid.piece("now");
    EXPECT_EQ(now.color, there.color) << "a b inside a link takes the link's colour";
    EXPECT_FALSE(now.link) << "but is not tappable";

    // The last three strings of the style are read as red, green and blue, which is how the
    // unstyled link comes out as (1, 0, 0) below.
    auto sheet = tovik::TextStyles{{"a", {"set", "", "", "", "1", "0", "0"}}};
    Options styled =
        htmlOptions("<p><a href='y' style='color:(0,1,0)'>g</a> <a href='z'>r</a></p>");
    // The options hold a pointer to the sheet, so the sheet has to outlive the layout call that
    // uses them.
    styled.textstyles = &sheet;
    Laid s = layOut(styled);
    EXPECT_EQ(s.piece("g").color, (Color{0, 1, 0, 1})) << "a style attribute wins";
    EXPECT_EQ(s.piece("r").color, (Color{1, 0, 0, 1})) << "the sheet's a style replaces the colour";
}

// Each link piece, on every line a link runs over, has a rule under it in its colour, inside
// its own box; the rule moves nothing: the same text with the link's colour on a span lays out
// piece for piece the same, in the JSON the layout command prints too, less the rules and the
// links' attributes.
TEST(Links, AreUnderlinedWithoutMovingAnything) {
    const std::string words = "A first sentence runs on, then {one long link that breaks over "
                              "two lines of the block} and the {second} link, then the end.";
    // Braces in the sentence stand for the opening and closing tag, so both versions are built
    // from one text and differ in nothing but the markup. A brace can therefore not be used as a
    // shown character.
    auto marked = [&](const std::string& open, const std::string& close) {
        std::string out = "<p>";
        for (char c : words) {
            out += c == '{' ? open : c == '}' ? close : std::string(1, c);
        }
        // The paragraph after the links would shift if an underline added any height, and the
        // comparison of the two layouts would then show it.
        return out + "</p><p><b>Bold</b> after.</p>";
    };
    // At 160 the long link has to wrap, which gives it a piece, and so a rule, on more than one
    // line.
    const Options linked = htmlOptions(marked("<a href='http://x.org'>", "</a>"), 160);
    // The span repeats the default link colour digit for digit, because the colours are part of
    // the JSON compared at the end.
    const Options spanned =
        htmlOptions(marked("<span style='color:(0.494,0.161,0.537)'>", "</span>"), 160);
    const Laid withLinks = layOut(linked);
    const Laid plain = layOut(spanned);

    // Rules and link pieces are collected separately but both in item order, so the rule at index
    // i is expected to belong to the link piece at index i.
    std::vector<BlockItem> rules;
    for (const BlockItem& item : withLinks.items) {
        if (item.kind == BlockItem::Kind::rule) {
            rules.push_back(item);
        }
    }
    std::vector<BlockItem> links;
    for (const BlockItem& item : withLinks.texts()) {
        if (item.link) {
            links.push_back(item);
        }
    }
    // At least two pieces come from the wrapped link and one from the second link.
    ASSERT_GE(links.size(), 3u) << "the long link breaks over two lines";
    // This has to be fatal: the loop indexes the rules by the position of the link piece and would
    // read past the end if there were fewer.
    ASSERT_EQ(rules.size(), links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        const BlockItem& piece = links[i];
        const BlockItem& rule = rules[i];
        SCOPED_TRACE(piece.text);
        EXPECT_DOUBLE_EQ(rule.bounds.left, piece.bounds.left);
        EXPECT_DOUBLE_EQ(rule.bounds.right, piece.bounds.right);
        // Vertical positions grow downwards and the descent is negative, so adding it to the
        // bottom moves up to the baseline. With a descent of -0.25, for example, a piece of size
        // 12 has its baseline 3 above its bottom, and the rule must fit in that strip.
        const double baseline =
            piece.bounds.bottom + fontInfoFor(testing::testFont).descent * piece.size;
        EXPECT_GT(rule.bounds.top, baseline) << "under the baseline";
        EXPECT_LE(rule.bounds.bottom, piece.bounds.bottom) << "inside the piece's box";
        // The thickness follows the text size: one unit at size 12, two at size 24.
        EXPECT_NEAR(rule.bounds.bottom - rule.bounds.top, piece.size / 12, 1e-9);
        EXPECT_EQ(rule.color, piece.color);
        EXPECT_EQ(rule.link, piece.link) << "the underline says whose it is";
    }

    // The linked layout is reduced to what the plain one should hold: rules are dropped and links
    // set to null. Anything still different afterwards is a piece that moved or changed.
    nlohmann::json linkedJson = blockJson(withLinks.block);
    nlohmann::json plainJson = blockJson(plain.block);
    nlohmann::json kept = nlohmann::json::array();
    for (auto& item : linkedJson["items"]) {
        if (item["kind"] != "rule") {
            // Assigning through the index adds the member if it is absent, so the plain layout
            // must also write a null link for its pieces, or the texts would differ.
            item["link"] = nullptr;
            kept.push_back(item);
        }
    }
    linkedJson["items"] = kept;
    // What the first layout measured, the second finds measured already.
    linkedJson.erase("measures");
    plainJson.erase("measures");
    // Object members are kept sorted by name, so editing one of the documents does not change the
    // order in which its members are printed.
    EXPECT_EQ(linkedJson.dump(), plainJson.dump());
}

TEST(Links, TapCallsTheHandlerWithThePiece) {
    std::vector<LinkEvent> taps;
    // The second link has no href and still has to be tappable, which is why two groups are
    // expected.
    Options o = htmlOptions("<p><a href='http://x.org'>tap me</a> and <a>other</a></p>");
    // The handler keeps a reference to the list, so the list must still exist whenever a tap is
    // delivered.
    o.handler = [&taps](const LinkEvent& event) { taps.push_back(event); };
    Block block = testing::freshLayout(o);
    platform::Group root;
    addBlockDisplay(root, block);
    std::vector<platform::DisplayObject*> links;
    tappable(&root, links);
    ASSERT_EQ(links.size(), 2u);
    // The handler runs during this call, so its event can be checked straight afterwards.
    links[0]->deliverTap(platform::TapEvent{});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].attr->at("href"), "http://x.org");
    EXPECT_EQ(taps[0].attr->at("text"), "tap me");
    EXPECT_EQ(taps[0].target, links[0]) << "the tapped piece is the event's target";

    Block silent = testing::freshLayout(htmlOptions("<p><a href='q'>no handler</a></p>"));
    platform::Group other;
    addBlockDisplay(other, silent);
    std::vector<platform::DisplayObject*> pieces;
    tappable(&other, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    // The capture starts after the block has been laid out and displayed, so the warning found in
    // it comes from the tap itself.
    platform::LogCapture log;
    EXPECT_TRUE(pieces[0]->deliverTap(platform::TapEvent{})) << "the tap is consumed";
    EXPECT_TRUE(
        log.contains("WARNING: quillet:attachLinkToObj says no handler set for this event."));
}

TEST(Images, PlacedByTheirSizeAndScaledToTheBlock) {
    const platform::TemporaryFolder dir{"lentcal-images"};
    ASSERT_TRUE(dir.ok()) << dir.error();
    platform::BaseFolders folders;
    // The img tags name the documents directory, so pointing it at the temporary folder makes them
    // find the picture saved below.
    folders.set(platform::BaseDirectory::documents, dir.path());
    QImage picture(100, 50, QImage::Format_ARGB32);
    picture.fill(QColor(200, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.path() + "/pic.png")));

    // Without size attributes the picture takes the size of its file, 100 by 50.
    Laid laid = layOut(htmlOptions("<p>a</p><img src='pic.png' directory='documents'><p>b</p>"));
    const BlockItem* image = nullptr;
    for (const auto& item : laid.items) {
        if (item.kind == BlockItem::Kind::image) {
            image = &item;
        }
    }
    ASSERT_NE(image, nullptr);
    EXPECT_DOUBLE_EQ(image->bounds.width(), 100);
    EXPECT_DOUBLE_EQ(image->bounds.height(), 50);
    EXPECT_NEAR(laid.piece("b").bounds.bottom - image->bounds.bottom, 12 + 12, 1e-9)
        << "br-like spacing after the image, then the paragraph's own gap";

    // The given height of 10 is not used as a size: the width becomes the block's 280 and the
    // height follows the picture's proportions, 280 * 50 / 100 = 140.
    Laid scaled = layOut(htmlOptions("<img src='pic.png' directory='documents' height='10'>", 280));
    ASSERT_EQ(scaled.items.size(), 1u);
    EXPECT_DOUBLE_EQ(scaled.items[0].bounds.width(), 280) << "a height alone scales to the block";
    EXPECT_DOUBLE_EQ(scaled.items[0].bounds.height(), 140);
}

TEST(Images, SizedAsTheDisplayHelpersSizeThem) {
    const int scale = tovik::scaleFactorForRetina();
    ASSERT_GE(scale, 2) << "the test device has a retina scale";
    const std::string variant = "@" + std::to_string(scale) + "x.png";
    // The listed size, 60 by 30, differs from the real 100 by 50, so the resulting width and
    // height tell whether the list or the measurement was used. The list is consulted only where a
    // variant exists.
    struct Case {
        const char* what;
        bool hasVariant;
        nlohmann::json listBefore; // images_info.json in the caches, or null for none
        double width, height;      // what the layout gives
        nlohmann::json listAfter;
    } cases[] = {
        {"a variant and no list: measured once, then listed and saved",
         true,
         nullptr,
         100,
         50,
         {{"pic.png", {{"width", 100}, {"height", 50}}}}},
        {"a variant and a listed size: the list's",
         true,
         {{"pic.png", {{"width", 60}, {"height", 30}}}},
         60,
         30,
         {{"pic.png", {{"width", 60}, {"height", 30}}}}},
        {"no variant: measured, the list left alone",
         false,
         {{"other.png", {{"width", 1}, {"height", 1}}}},
         100,
         50,
         {{"other.png", {{"width", 1}, {"height", 1}}}}},
        {"no variant, listed: measured, as the display helpers show it",
         false,
         {{"pic.png", {{"width", 60}, {"height", 30}}}},
         100,
         50,
         {{"pic.png", {{"width", 60}, {"height", 30}}}}},
    };
    for (const Case& c : cases) {
        const platform::TemporaryFolder documents{"lentcal-documents"};
        const platform::TemporaryFolder caches{"lentcal-caches"};
        ASSERT_TRUE(documents.ok() && caches.ok()) << documents.error() << caches.error();
        platform::BaseFolders folders; // this case's, and with them its own size list
        folders.set(platform::BaseDirectory::documents, documents.path());
        folders.set(platform::BaseDirectory::caches, caches.path());
        QImage picture(100, 50, QImage::Format_ARGB32);
        picture.fill(QColor(200, 0, 0));
        ASSERT_TRUE(picture.save(QString::fromStdString(documents.path() + "/pic.png")));
        if (c.hasVariant) {
            ASSERT_TRUE(picture.scaled(100 * scale, 50 * scale)
                            .save(QString::fromStdString(documents.path() + "/pic" + variant)));
        }
        if (!c.listBefore.is_null()) {
            ASSERT_TRUE(tovik::saveTable(c.listBefore, "images_info.json",
                                         platform::BaseDirectory::caches));
        }
        Options o = htmlOptions("<img src='pic.png' directory='documents'>");
        Laid laid = layOut(o);
        ASSERT_EQ(laid.items.size(), 1u) << c.what;
        EXPECT_DOUBLE_EQ(laid.items[0].bounds.width(), c.width) << c.what;
        EXPECT_DOUBLE_EQ(laid.items[0].bounds.height(), c.height) << c.what;
        // Reading the list back from the caches folder checks what was really saved, and that a
        // case without a variant left it as it was.
        EXPECT_EQ(tovik::loadTable("images_info.json", platform::BaseDirectory::caches),
                  c.listAfter)
            << c.what;
    }
}

// The testing and no-cache flags one layout turns on stay on for the later layouts of the same
// engine, and only of it.
TEST(EngineFlags, TestingAndNoCacheStayOnForTheSameEngine) {
    platform::setLogEcho(false);
    Engine engine;
    Options on = htmlOptions("<p>x</p>");
    on.testing = true;
    on.noCache = true;
    on.cacheToDB = false;
    // The block is not needed; the call is made for the flags it leaves set in the engine.
    engine.autoWrappedText(on);
    struct Case {
        const char* what;
        Engine* engine; // null: a new one
        bool flagsOn;
    } cases[] = {
        {"a later layout of the engine that turned them on", &engine, true},
        {"a layout of another engine", nullptr, false},
    };
    for (const Case& c : cases) {
        // A new engine is made on each turn, so the case with a null engine starts without flags
        // from an earlier layout.
        Engine other;
        Options off = htmlOptions("<p>x</p>");
        off.cacheToDB = false;
        platform::LogCapture log;
        const Block later = (c.engine ? *c.engine : other).autoWrappedText(off);
        bool markersShown = false;
        // The first child of a paragraph is its origin marker, so each paragraph needs at least
        // one child here. One visible marker is enough to count as shown.
        for (const auto& paragraph : later.layout->children) {
            markersShown = markersShown || paragraph->children.front()->visible;
        }
        EXPECT_EQ(log.contains("autoWrappedText: testing flag is true."), c.flagsOn)
            << c.what << ": the testing flag said";
        EXPECT_EQ(log.contains("WARNING: quillet: caching turned off for testing."), c.flagsOn)
            << c.what << ": caching said to be off";
        EXPECT_EQ(markersShown, c.flagsOn) << c.what << ": the origin markers shown";
    }
    // A failed EXPECT does not leave the function, so the echo comes back on even then; an ASSERT
    // added above could return early and leave it off for later tests.
    platform::setLogEcho(true);
}

} // namespace
} // namespace quillet
