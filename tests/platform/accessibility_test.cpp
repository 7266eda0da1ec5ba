// What a screen reader is given: reader elements in reading order, controls read as one,
// decorative and modal rules, and a press that lands on the control.
#include "platform/accessibility.h"
#include "platform/button.h"
#include "platform/display_config.h"
#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/stage.h"
#include "platform/text.h"
#include "platform/text_field.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct ReaderFixture : ::testing::Test {
    HeadlessHost host{displayMetricsFor(640, 960)}; // 320 x 480 content units
    Stage& stage = host.runtime().stage();

    std::vector<std::string> read() {
        std::vector<std::string> out;
        for (const ReaderElement& e : readerElements(stage)) {
            out.push_back(std::string(roleName(e.role)) + ":" + e.name);
        }
        return out;
    }

    Text* text(Group& group, const std::string& words, double x, double y) {
        auto* t = group.add<Text>(words, "Roboto-Medium.ttf", 12);
        t->setPosition(x, y);
        return t;
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(ReaderFixture, ReadsLinesFromTheTopEachFromTheLeftWhateverTheTreeOrder) {
    // Added as a header drawn over the page would be: last in the tree, first on the screen.
    text(stage, "right", 200, 100);
    text(stage, "below", 10, 140);
    text(stage, "left", 10, 102); // a little lower, on the same line
    auto* header = stage.add<Group>();
    text(*header, "title", 100, 10);
    EXPECT_EQ(read(), (Lines{"text:title", "text:left", "text:right", "text:below"}));
}

TEST_F(ReaderFixture, ControlsAreReadAsOneAndPicturesOnlyWhenNamed) {
    ButtonOptions options;
    options.label = "Valider";
    auto* labelled = stage.add<Button>(options);
    labelled->setPosition(10, 10);
    options.label.clear();
    options.defaultFile = "images/back.png";
    auto* icon = stage.add<Button>(options);
    icon->setPosition(10, 60);
    icon->setAccessible(AccessibleRole::button, "Retour");
    auto* cell = stage.add<Group>();
    cell->setPosition(10, 120);
    cell->add<Rect>(40, 40, Color{1, 1, 1, 1});
    text(*cell, "11", 5, 5);
    cell->setAccessible(AccessibleRole::cell, "dimanche 11 février");
    stage.add<Image>("images/borderFill.jpg", 20, 20)->setPosition(10, 200); // decorative
    auto* photo = stage.add<Image>("images/borderFill.jpg", 20, 20);
    photo->setPosition(10, 240);
    photo->setAccessible(AccessibleRole::image, "Une bougie");
    auto* field = stage.add<TextField>(100, 30);
    field->setPosition(10, 300);
    field->setAccessible(AccessibleRole::textField, "Montant");
    EXPECT_EQ(read(), (Lines{"button:Valider", "button:Retour", "cell:dimanche 11 février",
                             "image:Une bougie", "text-field:Montant"}));
    // An icon button left without a name is still given to the reader, as an unnamed control.
    icon->setAccessible(AccessibleRole::none, "");
    EXPECT_EQ(read()[1], "button:");
}

TEST_F(ReaderFixture, SkipsWhatIsHiddenFromReadersOrNotShownAndKeepsToTheFrontModal) {
    auto* page = stage.add<Group>();
    text(*page, "page", 10, 10);
    text(*page, "said already", 10, 40)->setHiddenFromReaders(true);
    text(*page, "faded out", 10, 70)->setAlpha(0);
    text(*page, "off the screen", 10, 600);
    auto* hiddenGroup = page->add<Group>();
    hiddenGroup->setHiddenFromReaders(true);
    text(*hiddenGroup, "under a hidden group", 10, 100);
    ScrollViewOptions options;
    options.width = 200;
    options.height = 50;
    auto* area = page->add<ScrollView>(options);
    area->setPosition(0, 200);
    text(*area, "inside", 10, 10);
    text(*area, "  ", 10, 30); // blanks say nothing
    text(*area, "scrolled out of view", 10, 80);
    // What the scroll view holds is read where the view stands, before what lies below it.
    text(*page, "below the view", 10, 300);
    const Lines wholePage = {"text:page", "text:inside", "text:scrolled out of view",
                             "text:below the view"};
    EXPECT_EQ(read(), wholePage);

    auto* overlay = stage.add<Group>();
    overlay->setReaderModal(true);
    overlay->add<Rect>(320, 480, Color{0, 0, 0, 0.8})
        ->setAccessible(AccessibleRole::button, "Fermer");
    text(*overlay, "Le calendrier débute le 11 février.", 20, 240);
    EXPECT_EQ(read(), (Lines{"button:Fermer", "text:Le calendrier débute le 11 février."}));
    overlay->setVisible(false);
    EXPECT_EQ(read(), wholePage);
}

TEST_F(ReaderFixture, APressTouchesTheMiddleOfWhatShowsOfTheControl) {
    int released = 0;
    ButtonOptions options;
    options.label = "Calendrier";
    options.onRelease = [&](const TouchEvent&) { ++released; };
    // Half of it below the screen's edge: the press lands on the half that shows.
    auto* button = stage.add<Button>(options);
    button->setPosition(100, 480 - 20);
    const std::vector<ReaderElement> elements = readerElements(stage);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_TRUE(elements[0].pressable);
    const Point at = pressPoint(elements[0]);
    EXPECT_DOUBLE_EQ(at.x, 100 + defaultButtonWidth / 2);
    EXPECT_DOUBLE_EQ(at.y, 470);
    EXPECT_TRUE(host.press(button));
    EXPECT_EQ(released, 1);

    // Fading out, it takes no touch: read, but not a control to press.
    button->setTouchable(false);
    ASSERT_EQ(readerElements(stage).size(), 1u);
    EXPECT_FALSE(readerElements(stage)[0].pressable);
    EXPECT_FALSE(host.press(button));
    button->setTouchable(true);
    // Not read (hidden from readers): not pressed.
    button->setHiddenFromReaders(true);
    EXPECT_FALSE(host.press(button));
    EXPECT_EQ(released, 1);
}

TEST_F(ReaderFixture, APressOnAControlOutOfViewScrollsItIntoViewFirst) {
    ScrollViewOptions options;
    options.width = 300;
    options.height = 100;
    auto* area = stage.add<ScrollView>(options);
    area->setPosition(0, 100);
    for (int i = 0; i < 10; ++i) {
        text(*area, "line " + std::to_string(i), 10, i * 40.0);
    }
    int released = 0;
    ButtonOptions button;
    button.label = "Merci";
    button.onRelease = [&](const TouchEvent&) { ++released; };
    auto* thanks = area->add<Button>(button);
    thanks->setPosition(10, 400);
    std::vector<ReaderElement> elements = readerElements(stage);
    ASSERT_EQ(elements.size(), 11u);
    EXPECT_EQ(elements.back().name, "Merci");
    EXPECT_TRUE(elements.back().shown.empty);
    EXPECT_TRUE(host.press(thanks));
    EXPECT_EQ(released, 1);
    // Scrolled as far as the view goes (its content ends with the button), the button in view.
    EXPECT_DOUBLE_EQ(area->scrollY(), -area->maxScroll());
    elements = readerElements(stage);
    EXPECT_FALSE(elements.back().shown.empty);
    EXPECT_EQ(elements.front().name, "line 0");
    EXPECT_TRUE(elements.front().shown.empty); // the first line went up out of view
}

TEST(ReaderRoles, RoleWordsGoBothWays) {
    for (AccessibleRole role : {AccessibleRole::button, AccessibleRole::link, AccessibleRole::tab,
                                AccessibleRole::textField, AccessibleRole::cell,
                                AccessibleRole::text, AccessibleRole::image}) {
        const std::string word = roleName(role);
        ASSERT_FALSE(word.empty());
        EXPECT_EQ(roleNamed(word), role) << word;
    }
    EXPECT_EQ(roleName(AccessibleRole::none), std::string());
    EXPECT_EQ(roleNamed("textField"), std::nullopt);
    EXPECT_EQ(roleNamed(""), std::nullopt);
}
