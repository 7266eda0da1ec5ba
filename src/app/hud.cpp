/*
 * Builds the background, frame, header and footer around the screens, and shows, hides, moves and
 * recolours their parts. createContent makes four groups and records the parts in hideableItems by
 * section and name; later calls look them up there and hand tagged tweens to the runtime's motion,
 * where a new change first cancels the one under its own tag. Button touches go out to handlers
 * that receive the app state. Pictures and labels are chosen for the language while building, so a
 * switch of language needs rebuildHUD, which clears the old groups and makes a new HUD.
 */
#include "app/hud.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/helpers.h"
#include "app/navigation.h"
#include "app/palette.h"
#include "app/share.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/shapes.h"
#include "platform/touch_targets.h"

#include <algorithm>

namespace app {

namespace {

constexpr double itemFadeMs = 350;
constexpr double frameRecolourMs = 500;
// Shared by the four border pieces, so one cancel stops all their recolours. It differs from the
// "hud:section:name" tags of the fades, so a recolour and a fade of the same piece don't cancel
// each other.
constexpr const char* frameColourTag = "hud:frameColour";
constexpr const char* bottomBorderTag = "hud:bottomBorder";

// A button handles its touches itself, so the handler goes in as its every-phase callback.
platform::Button* pictureButton(platform::Group* group, const std::string& file,
                                const std::string& over, double width, double height,
                                std::function<void(const platform::TouchEvent&)> handler) {
    platform::ButtonOptions options;
    options.defaultFile = file;
    options.overFile = over;
    options.width = width;
    options.height = height;
    options.onEvent = std::move(handler);
    return group->add<platform::Button>(options);
}

// A handler of the app's: it acts on `app`.
template <class Handler>
std::function<void(const platform::TouchEvent&)> onTouch(AppContext& app, Handler h) {
    // The app is captured by reference and the handler by copy, so the app state must outlive the
    // buttons. Whatever the handler returns is dropped.
    return [&app, h](const platform::TouchEvent& e) { h(app, e); };
}

struct HudItemName {
    HudItem item;
    const char* section;
    const char* name;
};

// The names repeat the keys that the create functions put into hideableItems, and the two must
// stay in step. updateItemVisibility logs and skips a name that is not listed here, even if its
// object exists; a listed name without an object passes this check and is then skipped silently.
constexpr HudItemName hudItemNames[] = {
    {HudItem::backButton, "header", "backButton"},
    {HudItem::calendarButton, "header", "calendarButton"},
    {HudItem::infoButton, "header", "infoButton"},
    {HudItem::settingsButton, "header", "settingsButton"},
    {HudItem::logo1, "header", "logo1"},
    {HudItem::archiveDonate, "footer", "archiveDonate"},
    {HudItem::archiveShare, "footer", "archiveShare"},
    {HudItem::firstButton, "footer", "firstButton"},
    {HudItem::secondButton, "footer", "secondButton"},
    {HudItem::singleDonate, "footer", "singleDonate"},
    {HudItem::singleShare, "footer", "singleShare"},
    {HudItem::topBorder, "overlay", "topBorder"},
    {HudItem::leftBorder, "overlay", "leftBorder"},
    {HudItem::rightBorder, "overlay", "rightBorder"},
    {HudItem::bottomBorder, "overlay", "bottomBorder"},
};

} // namespace

std::optional<HudItem> hudItemNamed(const std::string& section, const std::string& name) {
    for (const HudItemName& known : hudItemNames) {
        if (section == known.section && name == known.name) {
            return known.item;
        }
    }
    platform::log("ERROR: HUD: the " + section + " has no item named \"" + name + "\"");
    return std::nullopt;
}

// The runtime must already exist, because its stage is taken here. Only the three empty sections
// are made; the groups stay null until createContent runs.
HUD::HUD(AppContext& app) : theStage(&app.runtime->stage()), app_(app) {
    hideableItems["header"];
    hideableItems["footer"];
    hideableItems["overlay"];
}

HUD::~HUD() = default;

const Settings& HUD::settings() const {
    return app_.settings;
}

// French gets the "FR_" picture and every other language the "EN_" one.
std::string HUD::languagePicture(const std::string& name) const {
    return std::string("images/") + (languageCode(app_.settings.language) == "fr" ? "FR_" : "EN_") +
           name;
}

std::string HUD::text(const std::string& key) const {
    return app_.strings.text(key, app_.settings.language);
}

void HUD::createContent() {
    createBackground();
    createOverlay();
    createHeader();
    createFooter();
    const Settings& s = settings();
    contentStart = headerHeight;
    // What lies between the header and the footer: a ch of 480 leaves 480 - 75 - 60 = 345.
    contentHeight = s.ch - headerHeight - footerHeight;
    // Read from the footer group, so createFooter must have run. The value is ch + topPadding -
    // footerHeight.
    contentEnd = footerGroup->y();
}

void HUD::createBackground() {
    const Settings& s = settings();
    backgroundGroup = theStage->add<platform::Group>();
    backgroundGroup->setName("backgroundGroup");
    // Behind every screen: below the scenes' layer.
    theStage->insert(0, backgroundGroup);
    backgroundGroup->setPosition(s.sidePadding, s.topPadding);
    backgroundGroup->setCacheAsImage(true); // drawn once; every frame reuses the picture
    // The height follows from the width, whatever the screen's shape, and the picture stands on
    // the bottom edge. With a cw of 320 it is 625 tall, so on a ch of 480 its upper 145 run out
    // over the top.
    auto* picture =
        backgroundGroup->add<platform::Image>("images/home-background.jpg", s.cw, s.cw * 1.953125);
    picture->setAnchor(0, 1);
    picture->setPosition(0, s.ch);
}

void HUD::createOverlay() {
    const Settings& s = settings();
    const double cw = s.cw;
    const double ch = s.ch;
    overlayGroup = theStage->add<platform::Group>();
    overlayGroup->setName("overlayGroup");
    auto& items = hideableItems["overlay"];

    // The points lie around x = 0 and the centre anchor puts that middle at cw / 2. The lower edge
    // is at 10 on both sides and rises to 1 in the middle, which makes the band look curved.
    auto* top = overlayGroup->add<platform::Polygon>(std::vector<platform::Point>{{-cw / 2, -5},
                                                                                  {cw / 2, -5},
                                                                                  {cw / 2, 10},
                                                                                  {cw / 4, 3},
                                                                                  {cw / 10, 2},
                                                                                  {0, 1},
                                                                                  {-cw / 50, 2},
                                                                                  {-cw / 10, 2},
                                                                                  {-cw / 4, 3},
                                                                                  {-cw / 2, 10}},
                                                     palette::purple);
    top->setAnchor(0.5, 0);
    top->setPosition(cw / 2, 0);
    items["topBorder"] = top;

    auto* left = overlayGroup->add<platform::Rect>(10, ch, palette::purple);
    items["leftBorder"] = left;
    auto* right = overlayGroup->add<platform::Rect>(10, ch, palette::purple);
    right->setAnchor(1, 0);
    right->setPosition(cw, 0);
    items["rightBorder"] = right;

    // The mirror of the top band, but filled down to footerHeight so that it can back the whole
    // footer when raised. From -5 at the sides to 60 it is 65 tall.
    auto* bottom =
        overlayGroup->add<platform::Polygon>(std::vector<platform::Point>{{-cw / 2, -5},
                                                                          {-cw / 4, -3},
                                                                          {-cw / 10, -2},
                                                                          {0, 0},
                                                                          {cw / 50, -1},
                                                                          {cw / 10, -2},
                                                                          {cw / 4, -3},
                                                                          {cw / 2, -5},
                                                                          {cw / 2, footerHeight},
                                                                          {-cw / 2, footerHeight}},
                                             palette::purple);
    bottom->setAnchor(0.5, 1);
    // The lowered place: with its lower edge 50 below ch, 15 of the 65 still show at the sides.
    // updateBottomBorder uses the same 50 and compares positions exactly, so change both together.
    bottom->setPosition(cw / 2, ch + 50);
    items["bottomBorder"] = bottom;
    for (auto& [name, object] : items) {
        object->setName(name);
    }
}

void HUD::createHeader() {
    const Settings& s = settings();
    const double middle = headerHeight / 2;
    headerGroup = theStage->add<platform::Group>();
    headerGroup->setName("headerGroup");
    headerGroup->setPosition(s.sidePadding, s.topPadding);
    auto& items = hideableItems["header"];

    auto* back = pictureButton(headerGroup, "images/back.png", "images/back-on.png", 44, 54,
                               onTouch(app_, backArrowPressed));
    back->setAnchor(0, 0.5);
    back->setPosition(s.contentPadding, middle);
    back->setAccessible(platform::AccessibleRole::button, text("readerBack"));
    items["backButton"] = back;

    // Takes exactly the back button's place, so the two overlap if both are shown.
    auto* calendar = pictureButton(headerGroup, "images/calendar.png", "", 44, 54,
                                   onTouch(app_, calendarButtonPressed));
    calendar->setAnchor(0, 0.5);
    calendar->setPosition(s.contentPadding, middle);
    calendar->setAccessible(platform::AccessibleRole::button, text("calendar"));
    items["calendarButton"] = calendar;

    auto* info =
        pictureButton(headerGroup, "images/info.png", "", 44, 54, onTouch(app_, infoButtonPressed));
    info->setAnchor(1, 0.5);
    info->setPosition(s.cw - 10, middle);
    info->setAccessible(platform::AccessibleRole::button, text("readerInfo"));
    items["infoButton"] = info;

    // Beside the info button (and the info screen's close button in its place).
    auto* gear = pictureButton(headerGroup, "images/settings@4x.png", "", 48, 54,
                               onTouch(app_, settingsButtonPressed));
    gear->setAnchor(1, 0.5);
    // Measured from the info button's left edge with a gap of 2. With a cw of 320 the info
    // button's right edge is at 310, so this one's is at 310 - 44 - 2 = 264.
    gear->setPosition(info->x() - info->width() - 2, middle);
    gear->setAccessible(platform::AccessibleRole::button, text("settingsTitle"));
    items["settingsButton"] = gear;

    auto* logo = headerGroup->add<platform::Image>(languagePicture("header-logo@4x.png"), 245, 62);
    logo->setAnchor(1, 0.4);
    logo->setPosition(s.cw - 40, middle);
    // Unlike the onTouch handlers, this listener captures the HUD itself, so the logo has to leave
    // the display before the HUD is destroyed. rebuildHUD sees to that by calling removeContent
    // first.
    logo->addTapListener([this](const platform::TapEvent& e) { return logoClicked(app_, e); });
    // The picture holds the title; a tap opens the organisation's site.
    logo->setAccessible(platform::AccessibleRole::link,
                        text("appTitle") + ", " + text("appSubtitle"));
    items["logo1"] = logo;
    for (auto& [name, object] : items) {
        object->setName(name);
        object->setHitTestable(true);
    }
}

// The footer's row: each button's touch area (platform::minTouchSize each way, centred on it)
// lies clear of its neighbours', so the pictures keep that pitch. The first tab button's area
// starts at the screen's edge (its icon sits well inside its picture), the e-mail button keeps
// its place at the right, and the donate pictures take what is left between, shrunk to fit it
// where the screen is narrow.
void HUD::createFooter() {
    const Settings& s = settings();
    const double middle = footerHeight / 2;
    const double pitch = platform::minTouchSize;
    footerGroup = theStage->add<platform::Group>();
    footerGroup->setName("footerGroup");
    footerGroup->setPosition(s.sidePadding, s.ch + s.topPadding - footerHeight);
    auto& items = hideableItems["footer"];

    // The share buttons come first because the donate and give pictures are sized from the space
    // they leave.
    const double shareAreaLeft = createShareButtons();

    constexpr double donateLeft = 20;
    // With a shareAreaLeft of 185, for example, the width is 165 instead of 170, and the height
    // below shrinks in the same proportion, to about 68.
    const double donateWidth = std::min(170.0, shareAreaLeft - donateLeft);
    auto* donate = footerGroup->add<platform::Image>(languagePicture("donate-page-logo@4x.png"),
                                                     donateWidth, donateWidth * 70 / 170);
    donate->setAnchor(0, 0.5);
    // Centred on 15, not on the footer's middle: at its full height of 70 it spans -20 to 50 and
    // so rises 20 above the footer's top.
    donate->setPosition(donateLeft, 15);
    donate->addTouchListener(
        [this](const platform::TouchEvent& e) { return donateClicked(app_, e); });
    donate->setAccessible(platform::AccessibleRole::link, text("donateOnline"));
    items["archiveDonate"] = donate;
    // Moved to the group's first place, behind the share buttons, which were added before it.
    footerGroup->insert(0, donate);

    // The tab buttons show what they switch: the full page and the article alone.
    const char* const tabPictures[] = {"images/tab-page", "images/tab-article"};
    const char* const tabNames[] = {"readerTabPage", "readerTabArticle"};
    double tabCentre = pitch / 2;
    for (int index = 0; index < 2; ++index) {
        platform::ButtonOptions options;
        options.defaultFile = std::string(tabPictures[index]) + ".png";
        options.overFile = std::string(tabPictures[index]) + "-on.png";
        options.width = 36;
        options.height = 30;
        options.id = std::to_string(index);
        // The index is captured by value, so each button keeps its own number after the loop ends.
        options.onRelease = [this, index](const platform::TouchEvent& e) {
            handleButtonPressed(app_, e, index);
        };
        auto* tab = footerGroup->add<platform::Button>(options);
        tab->setAnchor(0.5, 0.5);
        tab->setPosition(tabCentre, middle);
        // The first tab starts as the selected one, at full strength, and the other is dimmed.
        tab->setAlpha(index == 0 ? 1 : 0.4);
        tab->setAccessible(platform::AccessibleRole::tab, text(tabNames[index]));
        tabCentre += pitch;
        // Kept in index order, so a position in tabButtons is the same number that
        // handleButtonPressed passes to showTabByIndex.
        tabButtons.push_back(tab);
        items[index == 0 ? "firstButton" : "secondButton"] = tab;
    }

    // The tab centres are at half a pitch and one and a half, so their touch areas end at two
    // pitches.
    const double tabsRight = 2 * pitch;
    // The give button takes the space between the tabs and the share buttons, centred in it and at
    // most 100 wide. If that space runs from 88 to 185, the width is 97 and the centre 136.5.
    const double giveWidth = std::min(100.0, shareAreaLeft - tabsRight);
    auto* give = pictureButton(footerGroup, languagePicture("single-give@4x.png"), "", giveWidth,
                               giveWidth * 42.5 / 100, onTouch(app_, giveButtonPressed));
    give->setAccessible(platform::AccessibleRole::button, text("giveButton"));
    give->setAnchor(0.5, 0.5);
    give->setPosition((tabsRight + shareAreaLeft) / 2, middle);
    items["singleDonate"] = give;
    for (auto& [name, object] : items) {
        // "archiveShare" and "singleShare" are the same group, which keeps the name "singleShare"
        // it got when it was made.
        if (name != "archiveShare") {
            object->setName(name);
        }
        object->setHitTestable(true);
    }
}

// Lays the buttons out from right to left, one touch size apart, so the first entry in the table
// ends up rightmost. The result is what createFooter fits its other pictures to.
double HUD::createShareButtons() {
    const Settings& s = settings();
    auto* share = footerGroup->add<platform::Group>();
    share->setName("singleShare");
    struct ShareButton {
        const char* file;
        const char* readerName;
        void (*action)(AppContext&, const platform::TouchEvent&);
    };
    const ShareButton buttons[] = {
        {"images/icon-email.png", "readerShareEmail", shareViaEmail},
        {"images/icon-twitter.png", "readerShareTwitter", shareViaTwitter},
        {"images/icon-facebook.png", "readerShareFacebook", shareViaFacebook2}};
    constexpr double size = 30;
    // The first centre puts the button's right edge 10 from the side: with a cw of 320 it is 320 -
    // 10 - 15 = 295.
    double centre = s.cw - 10 - size / 2;
    for (const ShareButton& b : buttons) {
        auto* button = pictureButton(share, b.file, "", size, size, onTouch(app_, b.action));
        button->setAccessible(platform::AccessibleRole::button, text(b.readerName));
        button->setAnchor(0.5, 0.5);
        button->setPosition(centre, footerHeight / 2);
        centre -= platform::minTouchSize;
    }
    // Placed by its right edge, where the e-mail button ends.
    share->setAnchor(1, 0.5);
    share->setPosition(s.cw - 10, footerHeight / 2);
    // One group under two names, so showing or hiding either acts on the same buttons. The fades
    // are tagged by name and don't cancel each other, so showing one name while hiding the other
    // would set two changes against each other.
    hideableItems["footer"]["singleShare"] = share;
    hideableItems["footer"]["archiveShare"] = share;
    // The loop has stepped one pitch past the last button, so half a pitch back is the left edge
    // of that button's area. With a touch size of 44 and a first centre of 295, centre ends at 163
    // and the result is 185.
    return centre + platform::minTouchSize / 2;
}

void HUD::removeContent() {
    // The null check lets this run before createContent or a second time, since the pointers are
    // reset below.
    for (platform::Group* g : {backgroundGroup, overlayGroup, headerGroup, footerGroup}) {
        if (g) {
            g->removeSelf();
        }
    }
    backgroundGroup = overlayGroup = headerGroup = footerGroup = nullptr;
    // The sections stay and only their entries go, because the plain pointers in them must not be
    // used once the groups are removed. From then on item() gives null for every name.
    for (auto& [section, items] : hideableItems) {
        items.clear();
    }
    tabButtons.clear();
}

platform::DisplayObject* HUD::item(const std::string& section, const std::string& name) const {
    // Uses find because operator[] would add an empty section for an unknown name. Nothing is
    // logged here, unlike in hudItemNamed.
    auto s = hideableItems.find(section);
    if (s == hideableItems.end()) {
        return nullptr;
    }
    auto it = s->second.find(name);
    return it == s->second.end() ? nullptr : it->second;
}

void HUD::setItemVisible(const std::string& tag, platform::DisplayObject* object, bool visible,
                         bool animate) {
    // An item on its way out takes no touch from the moment it starts to fade.
    object->setTouchable(visible);
    object->setHitTestable(visible);
    platform::Motion& motion = app_.runtime->motion();
    // Cancelled before either branch, so a fade still running can't overwrite an alpha that is set
    // at once, or pull against a new fade.
    motion.cancelTag(tag);
    const double target = visible ? 1 : 0;
    if (!animate) {
        object->setAlpha(target);
        return;
    }
    platform::Tween fade;
    fade.alpha = target;
    fade.time = fadeTime(app_, itemFadeMs);
    fade.tag = tag;
    motion.to(object, fade);
}

void HUD::updateItemVisibility(const std::string& section, const std::vector<std::string>& names,
                               bool visible, bool animate) {
    for (const std::string& name : names) {
        if (!hudItemNamed(section, name)) {
            continue;
        }
        // Null for a valid name whose object is not built, as after removeContent.
        if (platform::DisplayObject* object = item(section, name)) {
            setItemVisible("hud:" + section + ":" + name, object, visible, animate);
        }
    }
}

void HUD::updateAllItemVisibility(const std::string& section, bool visible, bool animate) {
    auto s = hideableItems.find(section);
    if (s == hideableItems.end()) {
        return;
    }
    const double target = visible ? 1 : 0;
    for (const auto& [name, object] : s->second) {
        // Items already at the target alpha are left alone, so hiding a section again starts no
        // new fades for those that are already out.
        if (object->alpha() != target) {
            setItemVisible("hud:" + section + ":" + name, object, visible, animate);
        }
    }
}

// The short forms from here to hideFooter only fix the section and the direction. Those that take
// names go through the check against the item table; the others act on whatever the section holds.
void HUD::showHeaderItems(const std::vector<std::string>& names, bool animate) {
    updateItemVisibility("header", names, true, animate);
}
void HUD::hideHeaderItems(const std::vector<std::string>& names, bool animate) {
    updateItemVisibility("header", names, false, animate);
}
void HUD::showFooterItems(const std::vector<std::string>& names, bool animate) {
    updateItemVisibility("footer", names, true, animate);
}
void HUD::hideFooterItems(const std::vector<std::string>& names, bool animate) {
    updateItemVisibility("footer", names, false, animate);
}
void HUD::hideHeader(bool animate) {
    updateAllItemVisibility("header", false, animate);
}
// Brings in the whole section, the archive items as well as the single ones, so a screen that
// wants only some of them should name them through showFooterItems.
void HUD::showFooter(bool animate) {
    updateAllItemVisibility("footer", true, animate);
}
void HUD::hideFooter(bool animate) {
    updateAllItemVisibility("footer", false, animate);
}

void HUD::updateBottomBorder(bool raised) {
    platform::DisplayObject* border = item("overlay", "bottomBorder");
    if (!border) {
        return;
    }
    platform::Motion& motion = app_.runtime->motion();
    // Cancelled before the position is compared: a band stopped halfway, say at ch + 20, then
    // differs from both targets and gets a fresh move, while one already in place needs none.
    motion.cancelTag(bottomBorderTag);
    const double ch = settings().ch;
    const double target = raised ? ch : ch + 50;
    if (border->y() == target) {
        return;
    }
    // With reduced motion the band moves at once.
    if (reducedMotion(app_)) {
        border->setPosition(border->x(), target);
        return;
    }
    platform::Tween move;
    move.y = target;
    move.easing = platform::Easing::inCubic;
    move.tag = bottomBorderTag;
    motion.to(border, move);
}

// Call it between createContent and removeContent, since the four pieces are looked up in the
// overlay section. A week outside 1 to 7 gives purple, the colour they are built with.
void HUD::updateBorderColor(int week) {
    platform::Motion& motion = app_.runtime->motion();
    // Cancelled once, ahead of the loop: the pieces share this tag, so a cancel inside it would
    // stop the recolour just started on the piece before.
    motion.cancelTag(frameColourTag);
    const platform::Color colour = getBorderColor(week);
    for (const char* name : {"topBorder", "leftBorder", "rightBorder", "bottomBorder"}) {
        platform::Tween recolour;
        recolour.fill = colour;
        recolour.time = frameRecolourMs;
        recolour.easing = platform::Easing::inCubic;
        recolour.tag = frameColourTag;
        motion.to(item("overlay", name), recolour);
    }
}

// Assigning the new HUD drops the app's hold on any former one, whose destructor does not take its
// groups off the display. Where a HUD already exists, use rebuildHUD, which removes them first.
void buildHUD(AppContext& app) {
    app.hud = std::make_unique<HUD>(app);
    app.hud->createContent();
}

void rebuildHUD(AppContext& app) {
    if (app.hud) {
        app.hud->removeContent();
    }
    buildHUD(app);
}

bool handleButtonPressed(AppContext& app, const platform::TouchEvent& event, int buttonIndex) {
    // Only the end of a touch switches the tab. The other phases are still reported as handled.
    if (event.phase != platform::TouchPhase::ended) {
        return true;
    }
    // Without a current day screen the release does nothing.
    if (DayScreenHandler* day = currentDayScreen(app)) {
        day->showTabByIndex(buttonIndex);
    }
    return true;
}

} // namespace app
