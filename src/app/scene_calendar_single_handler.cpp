/*
 * Shows one calendar day in three scroll areas that share one place, with only one of them visible
 * at a time. createContent loads the day's record and makes the empty areas; createDelayedContent
 * later fills them, once, and fades in the first. showTabByIndex is the one way to change the
 * visible area, and the gospel link and the close button both go through it. Swipes lead to the
 * neighbouring day, opened as a separate scene. When no record is found, a message takes the place
 * of the areas, and swipe stays unset.
 */
#include "app/scene_calendar_single_handler.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/helpers.h"
#include "app/hud.h"
#include "app/palette.h"
#include "app/reader_names.h"
#include "app/reading_style.h"
#include "app/share.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/text.h"
#include "quillet/block_display.h"
#include "quillet/quillet.h"
#include "tovik/files.h"

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

constexpr double tabFadeMs = 250;
// Opacity of the tab buttons other than the one for the visible area.
constexpr double dimmedTab = 0.4;
using palette::black;
using palette::darkGrey;

// A small repeatable sequence, so a day's frame always tears the same way.
class Jitter {
  public:
    // Unsigned arithmetic wraps, so any seed is allowed. The multiplication spreads neighbouring
    // day numbers far apart, and the added 1 gives seed 0 a state of 1.
    explicit Jitter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // A value in [-amount, amount].
    double next(double amount) {
        state_ = state_ * 1664525u + 1013904223u;
        // The low eight bits, the least random ones in this kind of sequence, are dropped. The
        // other 24 become a fraction from 0 up to but not including 1, which is stretched to the
        // range from -1 to 1: a fraction of 0.75 returns half of amount.
        return amount * ((double(state_ >> 8) / double(1u << 24)) * 2 - 1);
    }

  private:
    std::uint32_t state_;
};

// The outline of a w x h box at (x, y), its edges cut in short uneven steps.
std::vector<platform::Point> tornOutline(double x, double y, double w, double h, Jitter& jitter) {
    constexpr double step = 7;
    constexpr double tear = 1.6;
    std::vector<platform::Point> points;
    const auto edge = [&](double x0, double y0, double x1, double y1, double nx, double ny) {
        const double length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        // An edge of 100 gets 14 steps of a little over 7; an edge shorter than 7 still gets one.
        // The edges are parallel to the axes, so the larger difference is the length.
        const int steps = std::max(1, int(length / step));
        for (int i = 0; i < steps; ++i) {
            const double t = double(i) / steps;
            const double d = jitter.next(tear);
            // Points move only across the edge, along (nx, ny), inwards or outwards. The end point
            // is left out because the next edge begins there.
            points.push_back({x0 + (x1 - x0) * t + nx * d, y0 + (y1 - y0) * t + ny * d});
        }
    };
    // Each edge starts where the one before it ended, and the last returns to the first corner, so
    // the outline closes without a doubled point.
    edge(x, y, x + w, y, 0, 1);
    edge(x + w, y, x + w, y + h, 1, 0);
    edge(x + w, y + h, x, y + h, 0, 1);
    edge(x, y + h, x, y, 1, 0);
    return points;
}

// A box whose four corners sit a little off square.
std::vector<platform::Point> unevenBox(double x, double y, double w, double h, Jitter& jitter) {
    constexpr double off = 2;
    // Braced lists are evaluated from left to right, so each corner gets the same numbers on every
    // run. Passing these values as plain function arguments would lose that order.
    return {{x + jitter.next(off), y + jitter.next(off)},
            {x + w + jitter.next(off), y + jitter.next(off)},
            {x + w + jitter.next(off), y + h + jitter.next(off)},
            {x + jitter.next(off), y + h + jitter.next(off)}};
}

platform::WrappedText* addWrapped(platform::Group& group, const std::string& text,
                                  const std::string& font, double size, double width,
                                  platform::Color colour, platform::TextAlign align, double x,
                                  double y) {
    auto* t = group.add<platform::WrappedText>(text, font, size, width, colour, align);
    t->setPosition(x, y);
    return t;
}

// Correct only for an object placed by its top edge; one anchored at its middle would give a value
// too low on the screen by half its height.
double bottomOf(const platform::DisplayObject* o) {
    return o->y() + o->height();
}

// Stops drawing a group from its cached picture and frees the picture.
void drawDirectly(platform::Group& group) {
    // A group without a cached picture is left untouched, so showTabByIndex can call this for
    // every area.
    if (group.cacheAsImage()) {
        group.setCacheAsImage(false);
        group.contentChanged();
    }
}

} // namespace

// The two names take turns: if day 3 is open under the first, day 4 opens under the second and day
// 5 under the first again. The leaving and the arriving day are thus different scenes during the
// slide.
std::string otherDaySceneName(const std::string& sceneName) {
    return sceneName == sceneCalendarSingleAlt ? sceneCalendarSingle : sceneCalendarSingleAlt;
}

std::unique_ptr<SceneHandler> makeSceneCalendarSingleHandler(AppContext& app,
                                                             platform::Group* scene,
                                                             const nlohmann::json& params) {
    return std::make_unique<SceneCalendarSingleHandler>(sceneCalendarSingle, app, scene, params);
}

std::unique_ptr<SceneHandler> makeSceneCalendarSingleAltHandler(AppContext& app,
                                                                platform::Group* scene,
                                                                const nlohmann::json& params) {
    return std::make_unique<SceneCalendarSingleHandler>(sceneCalendarSingleAlt, app, scene, params);
}

SceneCalendarSingleHandler::SceneCalendarSingleHandler(std::string sceneName, AppContext& app,
                                                       platform::Group* scene,
                                                       const nlohmann::json& params)
    : DayScreenHandler(app, scene, params), sceneName_(std::move(sceneName)) {
    // The day number may come as a number or as text. If it is absent or of another type, neither
    // branch runs and dayNo_ keeps its initial value.
    const nlohmann::json day = this->params.value("dayNo", nlohmann::json());
    if (day.is_number()) {
        dayNo_ = day.get<int>();
    } else if (day.is_string()) {
        // atoi gives 0 for text that does not start with a number, and "12" gives 12.
        dayNo_ = std::atoi(day.get<std::string>().c_str());
    }
}

void SceneCalendarSingleHandler::createContent() {
    if (!alreadyLoaded) {
        loaded = loadContent(dayNo_, settings().language, record);
        if (loaded) {
            const Settings& s = settings();
            contentGroup = theScene->add<platform::Group>();
            contentGroup->setName("contentGroup");
            contentGroup->setPosition(s.sidePadding, theHUD().contentStart);
            createTabbedAreas();
            DaySwipe::Hooks hooks;
            // A function rather than a pointer, since currentTab changes while the swipe object
            // lives on.
            hooks.visibleArea = [this] { return tabbedAreas[currentTab]; };
            hooks.previousDay = [this] { goToPreviousDay(); };
            hooks.nextDay = [this] { goToNextDay(); };
            swipe = std::make_unique<DaySwipe>(s, theHUD(), *contentGroup, std::move(hooks));
        } else {
            platform::log("WARNING: " + sceneName_ + ": no record for day " +
                          std::to_string(dayNo_) + " in the content file.");
            createMissingDayMessage();
        }
    }
    // The areas stay invisible until createDelayedContent has filled them and shows the first one.
    resetContent();
}

void SceneCalendarSingleHandler::createMissingDayMessage() {
    const Settings& s = settings();
    contentGroup = theScene->add<platform::Group>();
    contentGroup->setName("missingDay");
    contentGroup->setPosition(s.sidePadding, theHUD().contentStart);
    Jitter jitter{std::uint32_t(dayNo_)};
    // With cw 320 and contentPadding 10, the backdrop is 280 wide and starts at 20, while the text
    // is 260 wide and starts at 30. That leaves 10 on both sides, and 20 above and below.
    const double width = s.cw - 4 * s.contentPadding;
    auto* message = addWrapped(*contentGroup, strings().text("dayMissing"), s.fontMed, 14,
                               width - 2 * s.contentPadding, darkGrey, platform::TextAlign::center,
                               3 * s.contentPadding, 4 * s.contentPadding);
    message->setName("dayMissingText");
    // The box is made after the text because its height depends on how the text wraps, and is then
    // moved behind it.
    auto* backdrop = contentGroup->add<platform::Polygon>(
        unevenBox(0, 0, width, message->height() + 4 * s.contentPadding, jitter),
        platform::Color{1, 1, 1, 0.5});
    backdrop->setPosition(2 * s.contentPadding, 2 * s.contentPadding);
    backdrop->toBack();
}

void SceneCalendarSingleHandler::createTabbedAreas() {
    const Settings& s = settings();
    for (int t = 0; t < 3; ++t) {
        platform::ScrollViewOptions options;
        options.width = s.cw;
        options.height = theHUD().contentHeight;
        options.horizontalScrollDisabled = true;
        if (app.reader.darkTheme) {
            options.background = palette::darkGround;
        }
        options.listener = [this](const platform::TouchEvent& event) {
            // The areas are made before swipe is, so the listener has to allow for a null one.
            if (swipe) {
                swipe->scrollviewScrollListener(event);
            }
            return true;
        };
        auto* area = contentGroup->add<platform::ScrollView>(options);
        area->setName("tab" + std::to_string(t));
        tabbedAreas[t] = area;
    }
}

void SceneCalendarSingleHandler::resetContent() {
    for (platform::ScrollView* area : tabbedAreas) {
        // The pointers are unset when the day has no record.
        if (area) {
            area->setAlpha(0);
        }
    }
}

void SceneCalendarSingleHandler::hideHUD() {
    HUD& hud = theHUD();
    hud.updateBottomBorder(true);
    hud.hideHeaderItems({"calendarButton", "settingsButton"});
    hud.hideFooterItems({"archiveDonate", "archiveShare"});
    // A day without a week number uses 0, the same value that the calendar grid screen passes.
    hud.updateBorderColor(record.weekNumber().value_or(0));
}

void SceneCalendarSingleHandler::showHUD() {
    HUD& hud = theHUD();
    hud.showHeaderItems({"backButton", "infoButton", "logo1"});
    if (loaded) {
        hud.showFooterItems({"singleDonate", "firstButton", "secondButton", "singleShare"});
        return;
    }
    // Without a day there is nothing to share, to pledge for or to switch tabs on.
    hud.hideFooterItems({"singleDonate", "firstButton", "secondButton", "singleShare"});
}

void SceneCalendarSingleHandler::addToHistory() {
    // The scene name is stored with the day, so the entry names the same one of the two scenes.
    app::addToHistory(app, sceneName_, {{"dayNo", dayNo_}});
}

void SceneCalendarSingleHandler::createDelayedContent() {
    if (!loaded) {
        return;
    }
    // The areas are filled only on the first showing. Later showings keep them and just return to
    // tab 0.
    if (!alreadyLoaded) {
        for (int t = 0; t < 3; ++t) {
            createContentForScrollview(t);
        }
        finishTabbedAreas();
    }
    resetDelayedContent();
    alreadyLoaded = true;
}

void SceneCalendarSingleHandler::addEventListeners() {
    if (swipe) {
        swipe->addListener();
    }
}

void SceneCalendarSingleHandler::removeEventListeners() {
    // A day without a record has no swipe object.
    if (swipe) {
        swipe->removeListener();
    }
    // Nothing changes on a screen that is leaving: its slide draws one picture of it.
    theScene->setCacheAsImage(true);
}

void SceneCalendarSingleHandler::resetDelayedContent() {
    showTabByIndex(0);
}

void SceneCalendarSingleHandler::finishTabbedAreas() {
    for (platform::ScrollView* area : tabbedAreas) {
        contentGroup->insert(area);
        area->toFront();
    }
    // This has to come last: every area brought to the front in the loop would otherwise cover the
    // swipe layer.
    swipe->swipeLayer->toFront();
}

void SceneCalendarSingleHandler::showTabByIndex(int index) {
    // The areas are created together, so finding one here means that the loop below can use all
    // three unchecked.
    if (index < 0 || index > 2 || !tabbedAreas[index]) {
        return;
    }
    currentTab = index;
    platform::Motion& motion = app.runtime->motion();
    std::vector<platform::Button*> buttons;
    if (hasHUD()) {
        buttons = theHUD().tabButtons;
    }
    for (platform::Button* button : buttons) {
        motion.cancel(button);
        button->setAlpha(dimmedTab);
    }
    // Running fades are stopped before the opacities are reset; otherwise an old fade would go on
    // raising the opacity of an area that should be hidden.
    motion.cancelTag("single");
    for (platform::ScrollView* area : tabbedAreas) {
        area->setAlpha(0);
        // Also covers an area whose fade was stopped before its end and which may still be drawn
        // from its picture.
        drawDirectly(*area->content());
    }
    platform::Tween fade;
    fade.alpha = 1;
    fade.time = fadeTime(app, tabFadeMs);
    fade.easing = platform::Easing::outQuad;
    fade.tag = "single";
    // An index without a button is allowed: with two buttons, tab 2 leaves both dimmed. This tween
    // starts before onComplete is set, so the clean-up belongs to the area's fade alone.
    if (index < int(buttons.size())) {
        platform::tweenTo(buttons[index], fade);
    }
    // While it fades in, the area is drawn from one picture of its content; afterwards the
    // picture is given back and the area draws itself again.
    platform::Group* content = tabbedAreas[index]->content();
    content->setCacheAsImage(true);
    // The content may be gone by the time the fade ends; the weak reference then gives null and
    // nothing is done.
    platform::WeakRef<platform::Group> fading(content);
    fade.onComplete = [fading] {
        if (platform::Group* g = fading.get()) {
            drawDirectly(*g);
        }
    };
    platform::tweenTo(tabbedAreas[index], fade);
}

void SceneCalendarSingleHandler::goToPreviousDay() {
    // Day 1 is the first, so a swipe back from it does nothing. From day 5 the previous day is 4,
    // sliding in the opposite direction to goToNextDay.
    if (dayNo_ <= 1) {
        return;
    }
    openScene(app, otherDaySceneName(sceneName_), "slideRight", 500, {{"dayNo", dayNo_ - 1}});
}

void SceneCalendarSingleHandler::goToNextDay() {
    // The calendar's day count is also the number of its last day.
    if (dayNo_ >= settings().calendar.days) {
        return;
    }
    openScene(app, otherDaySceneName(sceneName_), "slideLeft", 500, {{"dayNo", dayNo_ + 1}});
}

double SceneCalendarSingleHandler::createHeading(platform::Group& area, double y) {
    const Settings& s = settings();
    const double cp = s.contentPadding;
    const ReadingStyle reading(app.reader);
    const platform::Color weekColour = reading.text(getBorderTextColor(record.weekNumber()));
    // The least distance to the subheading. If y is 0 and this gives 25, a heading that ends at 22
    // leaves the subheading at 25, while one that ends at 40 moves it to 41.
    double subTop = y + reading.size(25);
    if (record.heading) {
        auto* heading =
            addWrapped(area, *record.heading, s.fontBold, reading.size(16), s.cw - 6 * cp,
                       reading.text(darkGrey), platform::TextAlign::left, 3 * cp, y + 6);
        heading->setName("heading");
        // A heading on two lines pushes the subheading down instead of running into it.
        subTop = std::max(subTop, bottomOf(heading) + 1);
    }
    auto* sub = addWrapped(area, record.subHeading.value_or(""), s.fontMed, reading.size(16),
                           s.cw - 5 * cp, weekColour, platform::TextAlign::left, 3 * cp, subTop);
    sub->setName("subHeading");
    if (record.subHeading) {
        return bottomOf(sub) + 6 + cp;
    }
    // Without a subheading the height of one text line is still kept free, so the content below
    // starts where it would under a subheading of one line.
    const double emptyHeight = platform::fontMetrics(s.fontMed, reading.size(16)).height;
    return subTop + emptyHeight + 6 + cp;
}

// The caller must have checked that the record has a photo. The result is the y for the next item,
// or the given y unchanged when the image could not be loaded, which is how the caller learns that
// no photo is shown.
double SceneCalendarSingleHandler::createPhoto(platform::Group& area, double y) {
    const Settings& s = settings();
    const double cp = s.contentPadding;
    const double w = s.cw - 4 * cp;
    // Photos are drawn three wide to two high: a width of 270 gives a height of 180.
    const double h = w * 2 / 3;
    auto* photo = area.add<platform::Image>("featured-images/" + *record.photo, w, h);
    if (!photo->isLoaded()) {
        photo->removeSelf();
        return y;
    }
    photo->setName("photo");
    if (record.photoCaption) {
        photo->setAccessible(platform::AccessibleRole::image, *record.photoCaption);
    }
    photo->setPosition(2 * cp, y);
    Jitter jitter(std::uint32_t(dayNo_) * 7 + 3);
    constexpr double border = 4;
    // The frame is 4 larger than the photo on each side, while the tears are at most 1.6 deep, so
    // some border remains visible all round.
    auto* frame = area.add<platform::Polygon>(
        tornOutline(0, 0, w + 2 * border, h + 2 * border, jitter), platform::Color{1, 1, 1, 1});
    frame->setName("photoFrame");
    frame->setFillImage("images/borderFill.jpg");
    frame->setAnchor(0.5, 0.5);
    frame->setPosition(photo->x() + w / 2, y + h / 2);
    // The frame takes the photo's place in the drawing order, which puts it directly behind the
    // photo.
    area.insert(area.indexOf(photo), frame);
    return y + h + cp;
}

// The caller must have checked that the record has a gospel reading.
double SceneCalendarSingleHandler::createGospelLink(platform::Group& area, double y) {
    const Settings& s = settings();
    const double cp = s.contentPadding;
    const ReadingStyle reading(app.reader);
    // The reference and its icon answer as one link, so its touch area spans both.
    auto* link = area.add<platform::Group>();
    link->setName("gospelLink");
    auto* reference =
        link->add<platform::Text>(*record.gospelReading, s.fontMed, reading.size(12),
                                  reading.text(getBorderTextColor(record.weekNumber())));
    reference->setName("gospelReading");
    reference->setPosition(3 * cp, y);
    auto* icon = link->add<platform::Image>("images/bible-icon.png", 14, 20);
    icon->setName("bibleIcon");
    icon->setAnchor(0, 0.5);
    icon->setPosition(reference->x() + reference->width() + 8, y + reference->height() / 2);
    link->addTapListener([this](const platform::TapEvent&) {
        showTabByIndex(2); // clickGospelLink
        return true;
    });
    link->setAccessible(platform::AccessibleRole::link, *record.gospelReading);
    // The link group itself is never moved, so the position of the text inside it is also its
    // position in the area.
    return bottomOf(reference) + cp;
}

double SceneCalendarSingleHandler::createHeadingForGospel(platform::Group& area) {
    const Settings& s = settings();
    const double cp = s.contentPadding;
    constexpr double closeSize = 44;
    // The texts stay clear of the close button on both sides, so they centre on the screen.
    const double side = 2 * cp + closeSize;
    // With cw 320 and contentPadding 10, side is 64 and the texts are 192 wide, ending at 256. The
    // close button reaches from 256 to 300, so the two meet without overlapping.
    const double width = s.cw - 2 * side;
    const double top = cp;
    const ReadingStyle reading(app.reader);
    double y = top;
    if (record.heading) {
        auto* heading =
            addWrapped(area, *record.heading, s.fontBold, reading.size(16), width,
                       reading.text(darkGrey), platform::TextAlign::center, side, y + 4);
        heading->setName("gospelHeading");
        y = bottomOf(heading);
    }
    if (record.gospelReading) {
        auto* reference = addWrapped(area, *record.gospelReading, s.fontBold, reading.size(12),
                                     width, reading.text(getBorderTextColor(record.weekNumber())),
                                     platform::TextAlign::center, side, y + 2);
        reference->setName("gospelViewReading");
        y = bottomOf(reference);
    }
    // The button's height is the minimum, so the content below stays clear of it even when the
    // record has neither heading nor reading.
    const double bottom = std::max(y, top + closeSize);
    auto* close = area.add<platform::Image>("images/close-dark.png", closeSize, closeSize);
    close->setName("closeGospel");
    close->setAccessible(platform::AccessibleRole::button, strings().text("readerClose"));
    close->setAnchor(1, 0.5);
    close->setPosition(s.cw - 2 * cp, (top + bottom) / 2);
    close->addTapListener([this](const platform::TapEvent&) {
        showTabByIndex(0); // handleCloseGospelClick
        return true;
    });
    return bottom + 3 * cp;
}

std::string SceneCalendarSingleHandler::articleText(int tab) {
    const tovik::FileRead file = tovik::readFile(articleFileFor(dayNo_, settings().language));
    std::string text;
    // An unreadable file is replaced by a message, so there is always a text to lay out. The log
    // entry is written for tab 0 only.
    if (file.content) {
        text = *file.content;
    } else {
        if (tab == 0) {
            platform::log("WARNING: " + sceneName_ + ": no article for day " +
                          std::to_string(dayNo_) + ": " + file.error);
        }
        text = strings().text("articleMissing");
    }
    // Tab 0 passes its text through dayPageText with the record, and this applies to the
    // replacement message too.
    return tab == 0 ? dayPageText(text, record, settings().language) : text;
}

void SceneCalendarSingleHandler::createContentForScrollview(int tab) {
    const Settings& s = settings();
    const double cp = s.contentPadding;
    const ReadingStyle reading(app.reader);
    // The styles are read while the first tab is built and used again for the others. They are
    // kept in a member because the layout options hold a pointer to them.
    if (!textStylesLoaded) {
        textStyles = reading.styles(tovik::loadTextStyles(s.platformFolder + "/textstyles.txt",
                                                          tovik::BaseDirectory::resources));
        textStylesLoaded = true;
    }
    platform::ScrollView& area = *tabbedAreas[tab];
    double y = 0;
    // Stays 0 for tab 2, whose backdrop therefore starts at the top and lies behind the heading as
    // well. In the other tabs it starts below the heading, photo and caption.
    double backdropTop = 0;
    if (tab == 2) {
        y = createHeadingForGospel(*area.content());
    } else {
        y = createHeading(*area.content(), y);
        const double photoTop = y;
        if (tab == 0 && record.photo) {
            y = createPhoto(*area.content(), y);
        }
        // createPhoto returns its y unchanged when the image fails to load. The caption is still
        // drawn then, and screen readers can read it because no photo speaks for it.
        const bool photoShown = y != photoTop;
        if (tab == 0 && record.photoCaption) {
            auto* caption = addWrapped(*area.content(), *record.photoCaption, s.fontMed,
                                       reading.size(8), s.cw - 6 * cp, reading.text(black),
                                       platform::TextAlign::left, 3 * cp, y);
            caption->setName("photoCaption");
            // The photo is read by its caption already.
            caption->setHiddenFromReaders(photoShown);
            y = bottomOf(caption);
        }
        y += cp;
        backdropTop = y;
        // The backdrop starts 2 * cp above the first text that lies on it.
        y += 2 * cp;
        if (tab == 0 && record.gospelReading) {
            y = createGospelLink(*area.content(), y);
        }
    }

    // Each tab area lays its article out itself, without the layout cache.
    quillet::Options options =
        articleLayoutOptions(fixUpContent(articleText(tab)), s.cw - 6 * cp, &textStyles);
    // Relies on articleLayoutOptions having set a colour, since an empty optional must not be
    // dereferenced.
    options.color = reading.bodyOption(*options.color);
    options.handler = hyperlinkHandler();
    const quillet::Block block = app.textEngine.autoWrappedText(options);
    platform::Group* article = quillet::addBlockDisplay(*area.content(), block);
    article->setName("article");
    nameLinkPieces(*article);
    article->setPosition(3 * cp, y);
    y = y + block.height + cp;
    addWhiteSpace(*area.content(), y, 2 * cp);

    // The tab number gives each of a day's backdrops its own seed: day 2 uses 26, 27 and 28.
    Jitter jitter(std::uint32_t(dayNo_) * 13 + std::uint32_t(tab));
    const double width = s.cw - 4 * cp;
    // Made last, because its height is known only once the article is laid out, and then sent
    // behind everything else. It ends at y, above the white space added below the article. With cw
    // 320 and cp 10 it covers 20 to 300 across, and the article's 260 start at 30.
    auto* backdrop = area.content()->add<platform::Polygon>(
        unevenBox(0, 0, width, y - backdropTop, jitter), reading.ground({1, 1, 1, 0.5}));
    backdrop->setName("backdrop");
    backdrop->setAnchor(0.5, 0);
    backdrop->setPosition(s.cw / 2, backdropTop);
    backdrop->toBack();
}

} // namespace app
