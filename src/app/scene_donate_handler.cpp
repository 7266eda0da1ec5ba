/*
 * Builds the two overlapping tab bodies and a full-screen amount entry above them, and keeps one
 * running total in the saved data. The pledge button opens the entry in mode 1, or in mode 2 when
 * the screen was reached from the calendar's last day. Submitting checks the typed text and hands
 * the mode to closeDonate, which either adds to the stored total and refreshes the line on the
 * pledge tab, or opens the donation page. The click, open and close methods use the pointers that
 * createContent fills, so it has to run before them. Amounts are read and written by the free
 * functions at the top, which hold no state.
 */
#include "app/scene_donate_handler.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/hud.h"
#include "app/palette.h"
#include "app/save_data.h"
#include "app/share.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/text.h"
#include "platform/text_field.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <regex>

namespace app {

namespace {

// The total is stored under this tag and key. With either one changed, totals already kept on a
// device would read as absent, which counts as 0.
constexpr const char* savedTag = "default";
constexpr const char* pledgedKey = "pledgedAmount";
constexpr double totalFadeMs = 350;
// Used for the tab shape and again in createTabs for the place where the bodies start, so that the
// two meet without a gap.
constexpr double tabHeight = 50;

using palette::black;
using palette::lightPink;
using palette::paleOrange;
using palette::purple;
using palette::white;

// A cancelled touch is not a release: listeners that test this do nothing when the system takes
// the touch away.
bool released(const platform::TouchEvent& e) {
    return e.phase == platform::TouchPhase::ended;
}

// French has its own images; any other language code falls back to the English ones.
std::string languagePrefix(const Settings& s) {
    return languageCode(s.language) == "fr" ? "FR_" : "EN_";
}

// The suggestion a screen opened without one takes.
std::string randomSticker(platform::Runtime& runtime) {
    static const int values[] = {10, 35, 50, 75, 0, 450, 1000, 1500, 2000, 5000};
    // Both bounds of the distribution are inclusive, so the upper one is the size less one; the
    // size itself would index past the end.
    std::uniform_int_distribution<int> pick(0, int(std::size(values)) - 1);
    return std::to_string(values[pick(runtime.random())]);
}

// A tab: the shape with its slanted top corners, and the label.
platform::Group* addTab(const Settings& s, platform::Stage& stage, platform::Group& parent,
                        const std::string& label, double x, double width, platform::Color fill,
                        platform::Color labelColour, platform::Color pressedColour,
                        std::function<void()> onRelease) {
    auto* tab = parent.add<platform::Group>();
    tab->setPosition(x, 0);
    constexpr double slant = 6;
    // The outline runs from the bottom left corner upwards and round to the bottom right, cutting
    // 6 units off both top corners. A tab 140 wide has its top edge from x = 6 to x = 134.
    tab->add<platform::Polygon>(std::vector<platform::Point>{{0, tabHeight},
                                                             {0, slant},
                                                             {slant, 0},
                                                             {width - slant, 0},
                                                             {width, slant},
                                                             {width, tabHeight}},
                                fill);
    auto* text = tab->add<platform::Text>(label, s.fontMed, 16, labelColour);
    text->setAnchor(0, 0.5);
    text->setPosition(s.contentPadding, tabHeight / 2);
    tab->setAccessible(platform::AccessibleRole::tab, label);
    // The listener keeps a reference to the stage and a pointer to the label, so the stage has to
    // outlive the tab. The label is a child of the tab that carries the listener.
    tab->addTouchListener(
        [&stage, text, labelColour, pressedColour, onRelease](const platform::TouchEvent& event) {
            if (event.phase == platform::TouchPhase::began) {
                // Taking the focus for this touch id brings the later phases of the same finger
                // here even when it slides off the tab. Without it the label could keep its
                // pressed colour.
                stage.setFocus(text->parent(), event.id);
                text->setFillColor(pressedColour);
                return true;
            }
            if (event.phase == platform::TouchPhase::ended ||
                event.phase == platform::TouchPhase::cancelled) {
                // The focus is given back and the colour restored for both endings, before
                // onRelease runs; a cancelled touch goes no further than that.
                stage.setFocus(nullptr, event.id);
                text->setFillColor(labelColour);
                if (released(event)) {
                    onRelease();
                }
            }
            return true;
        });
    return tab;
}

platform::WrappedText* addParagraph(const Settings& s, platform::Group& group,
                                    const std::string& text, double size, double width,
                                    platform::Color colour, double y) {
    auto* t = group.add<platform::WrappedText>(text, s.fontMed, size, width, colour,
                                               platform::TextAlign::left);
    t->setPosition(0, y);
    return t;
}

// Takes y as the top edge, so it suits objects anchored at their top. For one anchored at its
// middle the result would lie half its height too low.
double bottomOf(const platform::DisplayObject* o) {
    return o->y() + o->height();
}

} // namespace

double parseAmount(const std::string& text) {
    static const std::regex number(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)");
    // The pattern comes before strtod because strtod alone would take the leading number of
    // "12abc" and would also accept "inf", "nan" and hexadecimal text.
    if (!std::regex_match(text, number)) {
        return 0;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    // A text such as "1e999" passes the pattern but overflows to infinity, and so ends as 0 here.
    return std::isfinite(value) ? value : 0;
}

double storedPledgedAmount(const SaveData& data) {
    const std::optional<SavedValue> value = data.getValue(savedTag, pledgedKey);
    if (!value) {
        return 0;
    }
    // The saved value may be a number or a text; a text goes through parseAmount, so one that is
    // no number gives 0 without reaching the warning below.
    const double* number = std::get_if<double>(&*value);
    const double total = number ? *number : parseAmount(std::get<std::string>(*value));
    // Negative, infinite and NaN values are refused along with those above the limit. The limit
    // itself is accepted, which matters because closeDonate caps the total at exactly that value.
    if (!std::isfinite(total) || total < 0 || total > maxPledgedTotal) {
        platform::log("WARNING: pledgedAmount: " + amountText(total) +
                      " is not a total; 0 is used");
        return 0;
    }
    return total;
}

std::optional<double> readPledge(const std::string& typed) {
    // The separator opens the decimals and never groups thousands: "12,5" is twelve and a half,
    // while "1,000" is refused for having three digits after the comma. A sign or an exponent does
    // not match either, unlike in parseAmount.
    static const std::regex pledge(R"(^\s*(\d*)(?:[.,](\d{0,2}))?\s*$)");
    std::smatch parts;
    if (!std::regex_match(typed, parts, pledge)) {
        return std::nullopt;
    }
    const std::string whole = parts[1].str();
    const std::string fraction = parts[2].str();
    if (whole.empty() && fraction.empty()) {
        // Nothing typed adds nothing; a separator alone is not an amount.
        return parts[2].matched ? std::nullopt : std::optional<double>(0.0);
    }
    // Counted in whole cents, digit by digit, so that no locale and no rounding changes it.
    long long cents = 0;
    for (const char digit : whole) {
        // Each digit shifts the sum one place and adds its own value in cents: "125" gives 100,
        // then 1200, then 12500.
        cents = cents * 10 + (digit - '0') * 100;
        // Checked at each digit and not just after the loop: cents is at most 100000000 before the
        // next multiplication, so a very long row of digits is refused long before it could
        // overflow.
        if (cents > maxPledge * 100) {
            return std::nullopt;
        }
    }
    // Padding on the right makes one decimal count as tenths: "5" becomes "50", fifty cents, and a
    // missing fraction becomes "00".
    const std::string twoDigits = (fraction + "00").substr(0, 2);
    cents += (twoDigits[0] - '0') * 10 + (twoDigits[1] - '0');
    // A second check is needed because the decimals come after the loop: "1000000" is accepted,
    // "1000000.01" is one cent over.
    if (cents > maxPledge * 100) {
        return std::nullopt;
    }
    return double(cents) / 100;
}

std::string moneyText(double amount, const std::string& language) {
    const bool french = languageCode(language) == "fr";
    // Rounding to whole cents first lets a fraction carry into the whole part: 1.999 becomes 200
    // cents and is written as 2. The clamp keeps the product at 1e14 at most, well inside a long
    // long, and turns a negative amount into 0.
    const long long cents = std::llround(std::clamp(amount, 0.0, maxPledgedTotal) * 100);
    std::string whole = std::to_string(cents / 100);
    const std::string group = french ? "\u202F" : ",";
    // Works from the right, so an insertion never moves the places still to come. "1234567" gets
    // its first separator at 4 and the next at 1, giving "1,234,567"; with three digits or fewer
    // the loop does not run.
    for (int at = int(whole.size()) - 3; at > 0; at -= 3) {
        whole.insert(size_t(at), group);
    }
    std::string text = whole;
    if (cents % 100 != 0) {
        char fraction[4];
        // The two-digit width keeps the leading zero: 5 cents are written "05", not "5".
        std::snprintf(fraction, sizeof fraction, "%02lld", cents % 100);
        text += (french ? "," : ".") + std::string(fraction);
    }
    return french ? text + "\u00A0$" : "$" + text;
}

int dayNumberParam(const nlohmann::json& value, int days) {
    double day = 0;
    if (value.is_number()) {
        day = value.get<double>();
    } else if (value.is_string()) {
        day = parseAmount(value.get<std::string>());
    }
    // Fractions are refused, not rounded: 12.5 gives 0, while 12 and the text "12" both give 12.
    // The range is tested before the conversion to int, so a huge number never reaches the cast,
    // and NaN fails the comparisons.
    const bool isDay = day >= 1 && day <= days && day == std::floor(day);
    return isDay ? int(day) : 0;
}

// Goes through the same formatting as saved values, always with a dot and without a currency sign;
// moneyText is the form for display.
std::string amountText(double amount) {
    return savedValueText(SavedValue{amount});
}

std::unique_ptr<SceneHandler> makeSceneDonateHandler(AppContext& app, platform::Group* scene,
                                                     const nlohmann::json& params) {
    return std::make_unique<SceneDonateHandler>(app, scene, params);
}

SceneDonateHandler::SceneDonateHandler(AppContext& app, platform::Group* scene,
                                       const nlohmann::json& p)
    : SceneHandler(app, scene, p) {
    // A missing parameter arrives as null, which dayNumberParam turns into 0, meaning that no day
    // is known.
    sourceDay =
        dayNumberParam(params.value("sourceDay", nlohmann::json()), settings().calendar.days);
    const nlohmann::json given = params.value("sticker", nlohmann::json());
    // An empty text counts as no suggestion, so the random draw below replaces it and stickerGiven
    // stays false.
    if (given.is_string() && !given.get<std::string>().empty()) {
        sticker = given.get<std::string>();
        stickerGiven = true;
    } else if (given.is_number()) {
        sticker = amountText(given.get<double>());
        stickerGiven = true;
    } else {
        sticker = randomSticker(*app.runtime);
    }
}

// An unknown source day is 0 and therefore does not match a calendar that has days. The answer
// selects the texts of both tabs and what the pledge button does.
bool SceneDonateHandler::isLastDay() const {
    return sourceDay == settings().calendar.days;
}

std::string SceneDonateHandler::totalLine(double total) const {
    return strings().text("pledgedAmont") + moneyText(total, settings().language) +
           strings().text("pledgedmoney");
}

// The order of creation sets what covers what. The pledge body is made after the donation body and
// lies over it; the entry belongs to the scene and not to contentGroup, so it can cover the logo
// and tabs too. The tabs are brought to the front of contentGroup last.
void SceneDonateHandler::createContent() {
    const Settings& s = settings();
    contentGroup = theScene->add<platform::Group>();
    contentGroup->setName("contentGroup");
    contentGroup->setPosition(s.sidePadding + s.contentPadding, theHUD().contentStart);
    const double tabsTop = createHeader();
    const double bodyTop = createTabs(tabsTop);
    createTabTwo(bodyTop);
    createTabOne(bodyTop);
    createDonate();
    tabs->toFront();
}

// Returns the y, within contentGroup, at which the tabs start: the logo's 93 units of height plus
// one padding.
double SceneDonateHandler::createHeader() {
    const Settings& s = settings();
    const double width = s.cw - 2 * s.contentPadding;
    auto* logo = contentGroup->add<platform::Image>(
        "images/" + languagePrefix(settings()) + "donate-page-logo@4x.png", 216, 93);
    logo->setName("donateLogo");
    logo->setAccessible(platform::AccessibleRole::image, strings().text("donateOnline"));
    logo->setAnchor(0.5, 0);
    logo->setPosition(width / 2, 0);
    auto* spacer = contentGroup->add<platform::Rect>(10, s.contentPadding);
    spacer->setPosition(0, 93);
    spacer->setVisible(false);
    return 93 + s.contentPadding;
}

double SceneDonateHandler::createTabs(double y) {
    const Settings& s = settings();
    const double half = (s.cw - 2 * s.contentPadding) / 2;
    tabs = contentGroup->add<platform::Group>();
    tabs->setName("tabs");
    tabs->setPosition(0, y);
    // The bodies do not exist yet when the tabs are made. The handlers read tabOne and tabTwo
    // through this at the time of the release, by which time createContent has filled them.
    addTab(settings(), *theStage, *tabs, strings().text("montant"), 0, half, purple, white,
           paleOrange,
           [this] {
               // Both bodies stand in the same place, so choosing a tab swaps their alpha. The
               // reader flag of tabTwo changes with it, or a screen reader would go on reading the
               // covered text.
               tabOne->setAlpha(1);
               tabTwo->setAlpha(0);
               tabTwo->setHiddenFromReaders(true);
           })
        ->setName("pledge");
    addTab(settings(), *theStage, *tabs, strings().text("giveNow"), half, half, lightPink, purple,
           white,
           [this] {
               tabOne->setAlpha(0);
               tabTwo->setAlpha(1);
               tabTwo->setHiddenFromReaders(false);
           })
        ->setName("donate");
    return y + tabHeight;
}

void SceneDonateHandler::createTabTwo(double y) {
    const Settings& s = settings();
    const double cp = s.contentPadding;
    const double full = s.cw - 2 * cp;
    // The body's top is at contentStart + y on the screen and its bottom should be at topPadding +
    // ch; the height is the difference. With ch 480, topPadding 0, contentStart 60 and y 150 it is
    // 270.
    const double height = s.ch + s.topPadding - theHUD().contentStart - y;
    tabTwo = contentGroup->add<platform::Group>();
    tabTwo->setName("tabTwo");
    tabTwo->setPosition(0, y);
    // Under the pledge tab's body until its own tab is chosen: not read while covered.
    tabTwo->setHiddenFromReaders(true);
    tabTwo->add<platform::Rect>(full, height, lightPink);
    platform::ScrollViewOptions options;
    // The panel is already two paddings narrower than the content width, and the text keeps one
    // more on each side. With cw 320 and cp 10 the panel is 300 wide and the scroll area 280,
    // placed at x = 10.
    options.width = s.cw - 4 * cp;
    options.height = height;
    options.horizontalScrollDisabled = true;
    auto* area = tabTwo->add<platform::ScrollView>(options);
    area->setPosition(cp, 0);
    platform::Group& body = *area->content();
    auto* text = addParagraph(settings(), body, strings().text("donation"), 12, options.width,
                              black, 2 * cp);
    text->setName("donation");
    platform::ButtonOptions logo;
    logo.defaultFile = "images/" + languagePrefix(settings()) + "donate-page-logo@4x.png";
    logo.width = 200;
    logo.height = 85;
    logo.onRelease = [this](const platform::TouchEvent&) { donateButtonClick(); };
    auto* button = body.add<platform::Button>(logo);
    button->setName("donateButton");
    button->setAccessible(platform::AccessibleRole::link, strings().text("donateOnline"));
    button->setPosition((options.width - 200) / 2, bottomOf(text) + cp);
    // Follows the lowest item so far, so the spacer lands under the extra last-day paragraph when
    // there is one and under the button otherwise.
    double bottom = bottomOf(button);
    if (isLastDay()) {
        auto* last = addParagraph(settings(), body, strings().text("donlastday"), 12, options.width,
                                  black, bottom + cp);
        last->setName("donlastday");
        bottom = bottomOf(last);
    }
    auto* spacer = body.add<platform::Rect>(10, 2 * cp);
    spacer->setPosition(0, bottom);
    spacer->setVisible(false);
}

void SceneDonateHandler::createTabOne(double y) {
    const Settings& s = settings();
    const double cp = s.contentPadding;
    const double full = s.cw - 2 * cp;
    platform::ScrollViewOptions options; // the scroll area's default height
    options.width = s.cw - 4 * cp;
    options.horizontalScrollDisabled = true;
    tabOne = contentGroup->add<platform::Group>();
    tabOne->setName("tabOne");
    tabOne->setPosition(0, y);
    // Uses the same default height as the scroll area's options, so the purple ground and the area
    // over it stay equally tall.
    tabOne->add<platform::Rect>(full, options.height, purple);
    auto* area = tabOne->add<platform::ScrollView>(options);
    area->setPosition(cp, 0);
    platform::Group& body = *area->content();
    const bool last = isLastDay();
    auto* text = addParagraph(settings(), body, strings().text(last ? "pledgelast" : "pledgefirst"),
                              12, options.width, white, 2 * cp);
    text->setName(last ? "pledgelast" : "pledgefirst");
    platform::ButtonOptions pledge;
    pledge.defaultFile = "images/" + languagePrefix(settings()) + "pledge@4x.png";
    pledge.width = 150;
    pledge.height = 40;
    // The choice is fixed when the tab is built: on the last day the button leads to giving the
    // total, on other days to adding a pledge.
    pledge.onRelease = [this, last](const platform::TouchEvent&) {
        if (last) {
            donatePledgeButtonClick();
        } else {
            pledgeButtonClick();
        }
    };
    auto* button = body.add<platform::Button>(pledge);
    button->setName("pledgeButton");
    button->setAccessible(platform::AccessibleRole::button, strings().text("pledgeButton"));
    button->setPosition((options.width - 150) / 2, bottomOf(text) + cp);
    double y2 = bottomOf(button) + cp;
    if (!last) {
        auto* give =
            addParagraph(settings(), body, strings().text("giveTxt"), 10, options.width, white, y2);
        give->setName("giveTxt");
        y2 = bottomOf(give) + cp;
    }
    auto* box = body.add<platform::Group>();
    box->setName("totalBox");
    box->setPosition(0, y2);
    // Kept as a member because closeDonate rewrites this line after a pledge, without rebuilding
    // the tab.
    pledgedTotalValue =
        box->add<platform::Text>(totalLine(storedPledgedAmount(saveData())), s.fontMed, 18, purple);
    pledgedTotalValue->setName("pledgedTotalValue");
    const double boxHeight = pledgedTotalValue->height() + 2 * cp;
    // The ground is as tall as the text plus two paddings, so the text has to exist first. Being
    // added later the ground would cover the text, hence toBack.
    auto* back = box->add<platform::Rect>(options.width, boxHeight, lightPink);
    back->toBack();
    pledgedTotalValue->setAnchor(0.5, 0.5);
    pledgedTotalValue->setPosition(options.width / 2, boxHeight / 2);
}

// Builds the entry once, for both modes; openDonate then shows or hides its parts. The places are
// fixed offsets from the top padding: field from 100 to 142, refusal message at 148, button from
// 192 to 224.
void SceneDonateHandler::createDonate() {
    const Settings& s = settings();
    donateGroup = theScene->add<platform::Group>();
    donateGroup->setName("donateGroup");
    donateGroup->setReaderModal(true);
    auto* backdrop = donateGroup->add<platform::Rect>(s.aw, s.ah, platform::Color{0, 0, 0, 1});
    backdrop->setName("donateBackdrop");
    backdrop->setAlpha(0.8);
    backdrop->setAccessible(platform::AccessibleRole::button, strings().text("readerClose"));
    backdrop->addTouchListener([this](const platform::TouchEvent& event) {
        if (released(event)) {
            closeDonateClick();
        }
        // Returns true for each phase, not just the release, so that touches on the backdrop count
        // as handled and do not go on to the tabs underneath.
        return true;
    });
    const double centre = s.sidePadding + s.cw / 2;
    const double top = s.topPadding;
    donateGroupInput = donateGroup->add<platform::TextField>(200, 42);
    donateGroupInput->setName("donateGroupInput");
    donateGroupInput->setFont(s.fontMed, 20);
    donateGroupInput->setAccessible(platform::AccessibleRole::textField,
                                    strings().text("readerAmount"));
    donateGroupInput->setAnchor(0.5, 0);
    donateGroupInput->setPosition(centre, top + 100);
    donateGroupInput->setUserInputListener([this](const platform::UserInputEvent& event) {
        // The refusal concerns the text as it was submitted, so it goes away as soon as the user
        // edits.
        if (event.phase == "editing") {
            donateGroupMessage->setVisible(false);
        }
    });
    // The sign stands where the language writes it: after the amount in French.
    const bool french = languageCode() == "fr";
    auto* dollar = donateGroup->add<platform::Text>("$", s.fontMed, 30, white);
    dollar->setName("donateGroupSign");
    dollar->setHiddenFromReaders(true); // the field's name says the currency
    // The field is 200 wide around the centre. The sign sits 6 units beyond its edge: its right
    // side at centre - 106, or in French its left side at centre + 106. The 21 is half the field's
    // height.
    dollar->setAnchor(french ? 0 : 1, 0.5);
    dollar->setPosition(french ? centre + 100 + 6 : centre - 100 - 6, top + 100 + 21);
    donateGroupMessage =
        donateGroup->add<platform::WrappedText>(strings().text("amountRefused"), s.fontMed, 12, 240,
                                                paleOrange, platform::TextAlign::center);
    donateGroupMessage->setName("donateGroupMessage");
    donateGroupMessage->setAnchor(0.5, 0);
    donateGroupMessage->setPosition(centre, top + 148);

    // Both buttons share place, picture and handler, and openDonate shows just one of them. The
    // outer lambda borrows the locals by reference and is used only inside this method; the
    // release handler outlives it and so captures only this.
    const auto submit = [&](const std::string& name) {
        platform::ButtonOptions options;
        options.defaultFile = "images/" + languagePrefix(settings()) + "donate@4x.png";
        options.width = 118;
        options.height = 32;
        options.onRelease = [this](const platform::TouchEvent&) { submitDonateButton(); };
        auto* button = donateGroup->add<platform::Button>(options);
        button->setName(name);
        button->setAccessible(platform::AccessibleRole::button, strings().text("confirmButton"));
        button->setPosition(centre - 59, top + 192);
        return button;
    };
    donateGroupPledgeButton = submit("donateGroupPledgeButton");
    donateGroupDonateButton = submit("donateGroupDonateButton");
    // The entry starts closed. This comes last because closeDonate already uses the group and the
    // field.
    closeDonate(0);
}

void SceneDonateHandler::hideHUD() {
    HUD& hud = theHUD();
    hud.hideHeaderItems({"calendarButton", "infoButton", "settingsButton"});
    hud.hideFooterItems({"firstButton", "secondButton", "archiveShare", "singleShare",
                         "singleDonate", "archiveDonate"});
}

void SceneDonateHandler::showHUD() {
    HUD& hud = theHUD();
    hud.updateBottomBorder(false);
    hud.showHeaderItems({"backButton"});
    hud.updateBorderColor(7);
}

void SceneDonateHandler::addToHistory() {
    app::addToHistory(app, sceneDonate);
}

void SceneDonateHandler::openDonate(int mode, bool pledgeButton) {
    donateMode = mode;
    // Cleared at each opening, so pledgeButtonClick has to test it before it calls this. Only a
    // close by the back key sets it again.
    keepTypedAmount = false;
    donateGroupMessage->setVisible(false);
    donateGroupPledgeButton->setVisible(pledgeButton);
    donateGroupDonateButton->setVisible(!pledgeButton);
    donateGroup->setVisible(true);
    donateGroup->toFront();
    donateGroupInput->setVisible(true);
    // The field is made visible before it takes the focus, and closeDonate gives the focus back.
    donateGroupInput->focus();
}

// Hides the entry in all modes before acting on the mode; 0 stops there. Refusing a bad amount is
// the task of submitDonateButton: called directly in mode 1 with unreadable text, this would add
// 0.
void SceneDonateHandler::closeDonate(int mode) {
    donateGroup->setVisible(false);
    donateGroupInput->setVisible(false);
    // The focus is dropped only if this field holds it, so that closing the entry does not take it
    // from another one.
    if (app.runtime && app.runtime->keyboardFocus() == donateGroupInput) {
        app.runtime->setKeyboardFocus(nullptr);
    }
    if (mode == 1) {
        // Kept within what a total can be, so that the stored total is always read back.
        const double total = std::min(storedPledgedAmount(saveData()) +
                                          readPledge(donateGroupInput->text()).value_or(0),
                                      maxPledgedTotal);
        saveData().setValue(savedTag, pledgedKey, SavedValue{total});
        saveData().saveData(savedTag);
        pledgedTotalValue->setText(totalLine(total));
        // The new text starts invisible and fades in, which draws the eye to the changed total.
        pledgedTotalValue->setAlpha(0);
        platform::Tween fade;
        fade.alpha = 1;
        fade.time = fadeTime(app, totalFadeMs);
        platform::tweenTo(pledgedTotalValue, fade);
        return;
    }
    if (mode == 2) {
        showWebPage(strings().text("donateLink"));
    }
}

void SceneDonateHandler::pledgeButtonClick() {
    // After a close by the back key the earlier text is still in the field and stays; after a tap
    // on the backdrop or a submitted pledge the next entry starts empty.
    if (!keepTypedAmount) {
        donateGroupInput->setText("");
    }
    // The day's suggested amount stands in the empty field as a hint; an empty field adds 0.
    donateGroupInput->setPlaceholder(stickerGiven ? sticker : "");
    openDonate(1, true);
}

void SceneDonateHandler::donatePledgeButtonClick() {
    // Fills the field with the whole total in its stored form, such as "32.5". In mode 2 the field
    // is not read back, so editing it changes nothing in the saved data.
    donateGroupInput->setText(amountText(storedPledgedAmount(saveData())));
    donateGroupInput->setPlaceholder("");
    openDonate(2, false);
}

void SceneDonateHandler::submitDonateButton() {
    // Only a pledge is checked. Mode 2 stores nothing, so its text may be anything.
    if (donateMode == 1 && !readPledge(donateGroupInput->text())) {
        // Refused: the entry stays open with the text as typed, so that it can be corrected.
        platform::log("submitDonateButton: amount refused: " + donateGroupInput->text());
        donateGroupMessage->setVisible(true);
        return;
    }
    closeDonate(donateMode);
}

// Returns true when the key was used to close the entry, false when the entry was not open and the
// caller should handle the key.
bool SceneDonateHandler::closeOnBack() {
    if (!donateGroup->isVisible()) {
        return false;
    }
    closeDonate(0);
    // Has to follow the close: this flag is what makes the next pledge entry keep its text.
    keepTypedAmount = true;
    return true;
}

void SceneDonateHandler::closeDonateClick() {
    closeDonate(0);
}

void SceneDonateHandler::donateButtonClick() {
    showWebPage(strings().text("donateLink"));
}

} // namespace app
