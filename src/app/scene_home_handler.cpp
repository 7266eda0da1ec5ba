/*
 * Lays out the logo, a date square, a calendar square and a language button, and prepares a
 * message overlay for days outside the calendar. createHomeButtons works out whether today is a
 * calendar day, or the calendar is over or yet to start, and sets the shared app.date to match.
 * createHomeOverlay then picks its message from that result, so it has to run second. A tap on the
 * date square opens today's scene or, outside the calendar, the overlay. The overlay hangs on the
 * stage and not on the scene, so destroy has to remove it.
 */
#include "app/scene_home_handler.h"

#include "app/app_context.h"
#include "app/content.h"
#include "app/global.h"
#include "app/hud.h"
#include "app/palette.h"
#include "app/reader_names.h"
#include "app/save_data.h"
#include "app/scene_langtransition.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/runtime.h"
#include "platform/shapes.h"
#include "platform/text.h"

namespace app {

namespace {

using palette::black;
using palette::purple;
using palette::white;

bool released(const platform::TouchEvent& e) {
    return e.phase == platform::TouchPhase::ended;
}

platform::Text* centredText(const Settings& s, platform::Group* group, const std::string& text,
                            double size, platform::Color colour, double x, double y) {
    auto* t = group->add<platform::Text>(text, s.fontMed, size, colour);
    t->setAnchor(0.5, 0.5);
    t->setPosition(x, y);
    return t;
}

platform::Image* centredImage(platform::Group* group, const std::string& file, double w, double h,
                              double x, double y) {
    auto* image = group->add<platform::Image>(file, w, h);
    image->setAnchor(0.5, 0.5);
    image->setPosition(x, y);
    return image;
}

// The labels under the squares stand in columns a third of the screen apart: a label longer than
// its column is set smaller so that the two never meet.
double columnFontSize(const Settings& s, const std::string& label, double size) {
    const double room = s.cw * 0.333 - 6;
    const double width = platform::textWidth(s.fontMed, size, label);
    return width > room ? size * room / width : size;
}

// Changes only the letters a to z. Bytes of accented UTF-8 letters pass through untouched, which
// is enough for the two-letter language codes it is used on.
std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

std::unique_ptr<SceneHandler> makeSceneHomeHandler(AppContext& app, platform::Group* scene,
                                                   const nlohmann::json& params) {
    return std::make_unique<SceneHomeHandler>(app, scene, params);
}

void SceneHomeHandler::createContent() {
    const Settings& s = settings();
    contentGroup = theScene->add<platform::Group>();
    contentGroup->setName("contentGroup");
    contentGroup->setPosition(s.sidePadding, theHUD().contentStart);

    double logoWidth = 260.48;
    double logoHeight = 297.44;
    // The limit falls at a content height of 540.8. At 480 the test compares 264 with 297.44, and
    // the logo shrinks to about 208 by 238.
    if (s.ch * 0.55 < logoHeight) {
        logoWidth *= 0.8;
        logoHeight *= 0.8;
    }
    const std::string logoFile =
        std::string("images/") + (languageCode() == "fr" ? "FR_" : "EN_") + "home-logo@4x.png";
    auto* logo = contentGroup->add<platform::Image>(logoFile, logoWidth, logoHeight);
    logo->setAnchor(0.5, 0);
    // Starts two paddings above the group's top edge. The anchor is at the logo's top, so y plus
    // height gives its lower edge for the buttons below.
    logo->setPosition(s.cw / 2, -2 * s.contentPadding);
    // The logo's picture cannot be read aloud, so its label gives the title, subtitle and date
    // range.
    logo->setAccessible(platform::AccessibleRole::image, strings().text("appTitle") + ", " +
                                                             strings().text("appSubtitle") + ", " +
                                                             strings().text("dateRange"));
    // The buttons come first: they set the ended flag that the overlay's text depends on.
    createHomeButtons(logo->y() + logoHeight);
    createHomeOverlay();
}

void SceneHomeHandler::createHomeButtons(double top) {
    const Settings& s = settings();
    auto* buttons = contentGroup->add<platform::Group>();
    buttons->setName("homeButtons");
    // The squares are centred on this group's y = 0 and 93 high, so they reach 46.5 units above
    // it; the 60 leaves 13.5 between them and the logo.
    buttons->setPosition(0, top + 60);
    const double left = s.cw * 0.333;
    const double right = s.cw * 0.666;

    const std::optional<int> today = getTodayDayNo(s);
    // A missing day number can mean too early or too late, so the end of the calendar is asked for
    // separately. If neither holds, the calendar has yet to start, and the square shows day 1.
    ended = !today && calendarEndedAt(s, platform::now());
    std::string dateLabel;
    if (today) {
        theDayNo = *today;
        dateLabel = strings().text("viewToday");
        // app.date is shared by the whole app and is set again whenever this screen is built. The
        // square's spoken label, day number and month below are read from it, so the three
        // branches have to come first.
        app.date = platform::localFromSeconds(platform::now());
    } else if (ended) {
        // Over for this year: the square shows the last day, the overlay says where days are.
        dateLabel = strings().text("endedLabel");
        app.date = getDayDate(s, s.calendar.days);
    } else {
        dateLabel = strings().text("startsInFeb");
        app.date = getDayDate(s, 1);
    }

    platform::ButtonOptions grid;
    grid.defaultFile = "images/VK_home-dates@4x.png";
    grid.width = 89;
    grid.height = 93;
    grid.onRelease = [this](const platform::TouchEvent& e) { homeGridClicked(app, e); };
    auto* gridButton = buttons->add<platform::Button>(grid);
    gridButton->setName("gridButton");
    gridButton->setAnchor(0.5, 0.5);
    gridButton->setPosition(right, 0);
    const std::string gridLabel = strings().text("calendar");
    gridButton->setAccessible(platform::AccessibleRole::button, gridLabel);
    // The labels under the squares are what the squares are called: said once, by the square.
    centredText(s, buttons, gridLabel, columnFontSize(s, gridLabel, 18), black, right, 70)
        ->setHiddenFromReaders(true);

    auto* square = centredImage(buttons, "images/home-square.png", 89, 93, left, 0);
    square->setName("dateSquare");
    square->setAccessible(platform::AccessibleRole::button,
                          dateLabel + ", " + spokenDate(strings(), app.date));
    // Copied when the screen is built, so a tap opens the day the square shows even if midnight
    // has passed since. Outside the calendar dayNo is not used.
    const int dayNo = theDayNo;
    const bool inCalendar = today.has_value();
    square->addTouchListener([this, dayNo, inCalendar](const platform::TouchEvent& e) {
        // The square is a plain image and not a Button, so its listener has to pick out the
        // release itself; other phases are only marked as handled.
        if (!released(e)) {
            return true;
        }
        if (inCalendar) {
            openScene(app, sceneCalendarSingle, "slideLeft", 500, {{"dayNo", dayNo}});
        } else {
            openHomeOverlay();
        }
        return true;
    });
    for (platform::Text* said :
         {centredText(s, buttons, std::to_string(app.date.day), 50, purple, left, -15),
          centredText(s, buttons, strings().entry("months", app.date.month), 25, purple, left, 25),
          centredText(s, buttons, dateLabel, columnFontSize(s, dateLabel, 18), black, left, 70)}) {
        said->setHiddenFromReaders(true);
    }

    centredImage(buttons, "images/VK_jaggedline@4x.png", 50, 12, left, 90);
    centredImage(buttons, "images/VK_jaggedline2@4x.png", 50, 12, right, 90);

    // Names the language the button leads to, not the present one, and its capitals are what the
    // button shows: "FR" on an English screen.
    app.langbtn = languageCode() == "en" ? "fr" : "en";
    platform::ButtonOptions lang;
    lang.defaultFile = "images/home-square.png";
    lang.overFile = "images/home-square.png";
    lang.width = 40;
    lang.height = 40;
    lang.onRelease = [this](const platform::TouchEvent& e) { languageBtnClicked(app, e); };
    auto* langButton = buttons->add<platform::Button>(lang);
    langButton->setName("languageButton");
    langButton->setAccessible(platform::AccessibleRole::button,
                              strings().text("readerOtherLanguage"));
    langButton->setAnchor(1.5, 0.5);
    langButton->setPosition(left - 45, 110);
    // The code stands in the middle of its square, never across the square's edge.
    auto* langText = buttons->add<platform::Text>(upperAscii(app.langbtn), s.fontMed, 18, purple);
    langText->setHiddenFromReaders(true);
    // The bounds are asked for after the button is placed, so the text follows its real position
    // and any change of size or anchor.
    const platform::Bounds langSquare = langButton->boundsInParent();
    langText->setAnchor(0.5, 0.5);
    langText->setPosition((langSquare.xMin + langSquare.xMax) / 2,
                          (langSquare.yMin + langSquare.yMax) / 2);
    // Where the button stands on the screen, whatever the scene's view is doing.
    platform::Bounds onScreen = langButton->boundsInParent();
    // The scene content's origin is the position createContent gave contentGroup, plus that of the
    // buttons group. If either group is placed otherwise, these sums have to change with it.
    const double originX = s.sidePadding + buttons->x();
    const double originY = theHUD().contentStart + buttons->y();
    onScreen = {onScreen.xMin + originX, onScreen.yMin + originY, onScreen.xMax + originX,
                onScreen.yMax + originY, false};
    // The text is moved together with the button, or it would leave the middle of its square. Only
    // the button is measured, since the text lies inside it.
    keepInsideFrame({langButton, langText}, onScreen);
}

// On narrow or short screens the language button would reach under the frame's side or its
// bottom band (lowered on this screen): move it, with its text, until it stands whole inside.
void SceneHomeHandler::keepInsideFrame(const std::vector<platform::DisplayObject*>& objects,
                                       const platform::Bounds& bounds) {
    const Settings& s = settings();
    constexpr double frameSide = 10;   // the side borders' width
    constexpr double frameBottom = 15; // what shows of the lowered bottom border
    constexpr double margin = 2;
    const double minX = s.sidePadding + frameSide + margin;
    const double maxY = s.topPadding + s.ch - frameBottom - margin;
    // Moves to the right only, never to the left, and the next line moves up only. With both
    // paddings 0 and ch 480 the limits are 12 and 463: bounds starting at x = 2 and ending at y =
    // 470 give a shift of 10 and -7.
    const double dx = std::max(0.0, minX - bounds.xMin);
    const double dy = std::min(0.0, maxY - bounds.yMax);
    if (dx == 0 && dy == 0) {
        return;
    }
    for (platform::DisplayObject* o : objects) {
        // A shift is applied and not a position, so screen bounds can correct objects placed in
        // their group's own coordinates.
        o->setPosition(o->x() + dx, o->y() + dy);
    }
}

// Builds the overlay hidden on each visit, also when today is a calendar day and the date square
// does not open it.
void SceneHomeHandler::createHomeOverlay() {
    const Settings& s = settings();
    homeOverlayGroup = theStage->add<platform::Group>();
    homeOverlayGroup->setName("homeOverlayGroup");
    homeOverlayGroup->setReaderModal(true);
    homeOverlayGroup->setPosition(s.sidePadding, s.topPadding);
    auto* shade = homeOverlayGroup->add<platform::Rect>(s.cw, s.ch, platform::Color{0, 0, 0, 0.8});
    shade->setName("homeOverlayShade");
    shade->setAccessible(platform::AccessibleRole::button, strings().text("readerClose"));
    shade->addTouchListener([this](const platform::TouchEvent& e) {
        // Takes any tap on the shade as a wish to close. The pointer is tested because destroy
        // sets it to null.
        if (released(e) && homeOverlayGroup) {
            homeOverlayGroup->setVisible(false);
        }
        return true;
    });
    auto* text = homeOverlayGroup->add<platform::WrappedText>(
        strings().text(ended ? "endDate" : "startDate"), s.fontMed, 18, s.cw - 40, white,
        platform::TextAlign::center);
    text->setName("homeOverlayText");
    text->setAnchor(0.5, 0.5);
    text->setPosition(s.cw / 2, s.ch / 2);
    // On short screens the message falls on the logo's title: an opaque band under it keeps
    // the title from showing through the shade.
    constexpr double bandPadding = 12;
    // Needs the height of the wrapped text and so is made after it, which would leave it on top;
    // toFront below puts the text back over the band.
    auto* band = homeOverlayGroup->add<platform::Rect>(s.cw - 20, text->height() + 2 * bandPadding,
                                                       platform::Color{0, 0, 0, 1});
    band->setName("homeOverlayBand");
    band->setAnchor(0.5, 0.5);
    band->setPosition(s.cw / 2, s.ch / 2);
    text->toFront();
    homeOverlayGroup->setVisible(false);
}

void SceneHomeHandler::openHomeOverlay() {
    if (homeOverlayGroup) {
        homeOverlayGroup->setVisible(true);
        // The stage holds other objects besides this one, so the overlay is raised at each opening
        // and not just when it is made.
        homeOverlayGroup->toFront();
    }
}

// Closing the overlay uses up the back key and returns true. With no overlay open, false leaves
// the key to the caller.
bool SceneHomeHandler::closeOnBack() {
    if (!homeOverlayGroup || !homeOverlayGroup->isVisible()) {
        return false;
    }
    homeOverlayGroup->setVisible(false);
    return true;
}

void SceneHomeHandler::hideHUD() {
    // Reads the fade setting without changing it; showHUD is the one that turns it on.
    const bool animate = settings().homeScreenFade;
    HUD& hud = theHUD();
    hud.hideHeaderItems({"backButton", "calendarButton", "logo1"}, animate);
    hud.hideFooterItems({"singleDonate", "archiveDonate", "singleShare", "archiveShare",
                         "firstButton", "secondButton"},
                        animate);
    hud.updateBorderColor(0);
}

void SceneHomeHandler::showHUD() {
    Settings& s = settings();
    HUD& hud = theHUD();
    hud.updateBottomBorder(false);
    hud.showHeaderItems({"infoButton", "settingsButton"}, s.homeScreenFade);
    // Set after use, so the first showing follows the setting's starting value and later ones
    // fade, as long as nothing clears it again.
    s.homeScreenFade = true;
}

void SceneHomeHandler::addToHistory() {
    app::addToHistory(app, sceneHome);
}

void SceneHomeHandler::destroy() {
    // The overlay sits above the header and footer, outside the scene's view.
    if (homeOverlayGroup) {
        homeOverlayGroup->removeSelf();
        // The null marks the overlay as gone for the other methods that test it, and makes a
        // second destroy do nothing.
        homeOverlayGroup = nullptr;
    }
}

// Needs only the app and not the handler. It returns true for each phase, so the whole touch
// counts as handled, though only the release opens the scene.
bool homeGridClicked(AppContext& app, const platform::TouchEvent& event) {
    if (released(event)) {
        openScene(app, sceneCalendarArchive, "slideLeft", 500);
    }
    return true;
}

bool languageBtnClicked(AppContext& app, const platform::TouchEvent& event) {
    if (released(event)) {
        switchLanguage(app, sceneHome);
    }
    return true;
}

} // namespace app
