/*
 * Starts the home screen on several devices and in both languages, then measures where its logo,
 * language button and date labels ended up. Objects are found by walking the current scene's tree
 * and matching an image file or a text, or by name through the fixture. Positions are read after
 * host().settle(), and compared with the layout in context().settings or with one another. Tests
 * that loop drop the session before starting the next one.
 */
#include "app/app_context.h"
#include "app/scene_home_handler.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/text.h"
#include "screen_fixture.h"

namespace {

// Every object under `root`, depth first.
void forEachObject(const platform::DisplayObject& root,
                   const std::function<void(const platform::DisplayObject&)>& visit) {
    visit(root);
    // Only groups have children to descend into; any other object ends its branch here.
    if (auto* group = dynamic_cast<const platform::Group*>(&root)) {
        for (const auto& child : group->ownChildren()) {
            forEachObject(*child, visit);
        }
    }
}

// Adds a logo lookup to the screen fixture; a session must have been started before it is used,
// since it reads the current scene.
class HomeScreenTest : public apptest::ScreenTest {
  protected:
    const platform::Image* logo() {
        const platform::Image* found = nullptr;
        forEachObject(*platform::scenes().currentScene()->view(),
                      [&](const platform::DisplayObject& o) {
                          auto* img = dynamic_cast<const platform::Image*>(&o);
                          // Matches part of the file name, so the FR and EN pictures both count.
                          // The walk cannot stop early, so `found` is checked to keep the first
                          // match; with none the result is null.
                          if (!found && img && img->file().find("home-logo") != std::string::npos) {
                              found = img;
                          }
                      });
        return found;
    }
};

TEST_F(HomeScreenTest, LogoIsSmallerOnShortScreensAndInTheLanguage) {
    struct Case {
        const char* device;
        const char* language;
        double width;
        double height;
        const char* file;
    };
    // The two shorter screens show the logo at 0.8 of its full size: 260.48 * 0.8 = 208.384 and
    // 297.44 * 0.8 = 237.952.
    const Case cases[] = {
        {"android-16x9", "fr", 260.48, 297.44, "images/FR_home-logo@4x.png"},
        {"iphone-3x2", "fr", 208.384, 237.952, "images/FR_home-logo@4x.png"},
        {"ipad-4x3", "en", 208.384, 237.952, "images/EN_home-logo@4x.png"},
    };
    for (const Case& c : cases) {
        start(c.language, c.device);
        host().settle();
        const platform::Image* image = logo();
        ASSERT_NE(image, nullptr) << c.device;
        EXPECT_NEAR(image->width(), c.width, 1e-9) << c.device;
        EXPECT_NEAR(image->height(), c.height, 1e-9) << c.device;
        EXPECT_EQ(image->file(), c.file);
        const platform::Bounds b = image->contentBounds();
        // Bounds are in screen coordinates that include the side padding, so the middle of the
        // content is the padding plus half of cw, for example 0 + 320 / 2 = 160.
        EXPECT_NEAR((b.xMin + b.xMax) / 2,
                    context().settings.sidePadding + context().settings.cw / 2, 1e-6)
            << "centred";
        EXPECT_NEAR(b.yMin, theHUD().contentStart - 20, 1e-6) << "20 above the content start";
        // langbtn holds the language the button offers, which is the one not in use.
        EXPECT_EQ(session->context().langbtn, std::string(c.language) == "fr" ? "en" : "fr");
        session.reset();
    }
}

TEST_F(HomeScreenTest, LanguageButtonStandsWholeInsideTheFrame) {
    for (const char* device : {"android-16x9", "iphone-3x2", "ipad-4x3", "android-5x3"}) {
        start("fr", device);
        host().settle();
        platform::DisplayObject* button = find("languageButton");
        ASSERT_NE(button, nullptr) << device;
        const app::Settings& s = context().settings;
        const platform::Bounds b = button->contentBounds();
        // The limits start from the paddings because the content area is inset by them on screens
        // wider or higher than the content.
        EXPECT_GE(b.xMin, s.sidePadding + 10) << device << ": clear of the side border";
        EXPECT_LE(b.yMax, s.topPadding + s.ch - 15) << device << ": above the bottom band";
        EXPECT_NEAR(b.width(), 40, 1e-9);
        session.reset();
    }
}

// The language code is drawn inside its square in either language, on every device.
TEST_F(HomeScreenTest, LanguageCodeStandsInsideItsSquare) {
    for (const char* language : {"fr", "en"}) {
        for (const platform::DeviceInfo& device : platform::deviceProfiles()) {
            SCOPED_TRACE(std::string(language) + " " + device.profile);
            start(language, device.profile);
            host().settle();
            // Taken before the walk so that the code's text can be compared with it on all four
            // sides.
            const platform::Bounds square = find("languageButton")->contentBounds();
            int codes = 0;
            forEachObject(*platform::scenes().currentScene()->view(),
                          [&](const platform::DisplayObject& o) {
                              auto* t = dynamic_cast<const platform::Text*>(&o);
                              // Either code is accepted here, since what matters is where it
                              // stands and not which language it names.
                              if (t && (t->text() == "EN" || t->text() == "FR")) {
                                  ++codes;
                                  const platform::Bounds b = t->contentBounds();
                                  EXPECT_GE(b.xMin, square.xMin);
                                  EXPECT_LE(b.xMax, square.xMax);
                                  EXPECT_GE(b.yMin, square.yMin);
                                  EXPECT_LE(b.yMax, square.yMax);
                              }
                          });
            // Exactly one code must be found; zero would mean that none of the checks in the walk
            // had run.
            EXPECT_EQ(codes, 1);
            session.reset();
        }
    }
}

TEST_F(HomeScreenTest, DateLabelsNeverMeet) {
    // "Aujourd’hui" and "Calendrier" at size 18 are wider than a third of a 320 screen.
    start("fr", "android-16x9");
    host().settle();
    std::vector<platform::Bounds> labels;
    forEachObject(*platform::scenes().currentScene()->view(),
                  [&](const platform::DisplayObject& o) {
                      auto* t = dynamic_cast<const platform::Text*>(&o);
                      if (t && (t->text() == "Aujourd’hui" || t->text() == "Calendrier")) {
                          labels.push_back(t->contentBounds());
                          // The size may be reduced to make a label fit, but it may not exceed 18.
                          EXPECT_LE(t->fontSize(), 18);
                      }
                  });
    // Fatal on purpose, because the next lines index both entries.
    ASSERT_EQ(labels.size(), 2u);
    // The walk follows the order of the tree, not of the screen, so the labels are sorted by their
    // left edges first.
    const platform::Bounds& left = labels[0].xMin < labels[1].xMin ? labels[0] : labels[1];
    const platform::Bounds& right = labels[0].xMin < labels[1].xMin ? labels[1] : labels[0];
    // Strictly less, so labels that merely touch fail as well.
    EXPECT_LT(left.xMax, right.xMin);
}

} // namespace
