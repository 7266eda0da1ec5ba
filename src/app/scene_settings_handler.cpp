/*
 * Builds the settings screen as a scrolling list of tappable rows and turns taps into saved
 * settings. addRow records each row in rows_ under a name, and a tap hands that same name to
 * rowTapped. Reader settings are stepped there and go on to settingChanged, which saves them and
 * refreshes the list through showValues; the language, registration and pledge rows take their own
 * paths. Rows start with empty values, so createContent has to end with showValues.
 */
#include "app/scene_settings_handler.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/hud.h"
#include "app/notifications.h"
#include "app/palette.h"
#include "app/pushwoosh.h"
#include "app/reminders.h"
#include "app/save_data.h"
#include "app/scene_info_handler.h"
#include "app/scene_langtransition.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/system_ui.h"
#include "platform/text.h"

#include <cstdio>

namespace app {

namespace {

constexpr double rowHeight = 58; // a touch target of at least 48 on every row
constexpr double stepButton = 48;
constexpr double rowInset = 12;
// Also the top of the first row, as the title is drawn in the space above it.
constexpr double titleHeight = 48;
// This tag and the key below name the saved value that confirmReset sets to zero; the tag is also
// what gets saved.
constexpr const char* pledgeTag = "default";
constexpr const char* pledgeKey = "pledgedAmount";

} // namespace

std::unique_ptr<SceneHandler> makeSceneSettingsHandler(AppContext& app, platform::Group* scene,
                                                       const nlohmann::json& params) {
    return std::make_unique<SceneSettingsHandler>(app, scene, params);
}

void SceneSettingsHandler::createContent() {
    const Settings& s = settings();
    const HUD& hud = theHUD();
    headerGroup = createCloseHeader(app, theScene, hud);
    headerGroup->setName("settingsHeaderGroup");
    contentGroup = theScene->add<platform::Group>();
    contentGroup->setName("contentGroup");
    contentGroup->setPosition(s.contentPadding, hud.contentStart);

    platform::ScrollViewOptions area;
    area.width = s.cw - s.contentPaddingTotal;
    area.height = hud.contentHeight + hud.footerHeight;
    area.background = palette::white;
    auto* scroller = contentGroup->add<platform::ScrollView>(area);
    scroller->setName("settingsScroller");
    platform::Group& rows = *scroller->content();

    auto* title =
        rows.add<platform::Text>(strings().text("settingsTitle"), s.fontBold, 18, palette::purple);
    title->setName("settingsTitle");
    title->setPosition(rowInset, s.contentPadding + 4);

    const double width = area.width - s.contentPaddingTotal;
    // y runs down the list, as addRow returns the top of the next row: language sits at 48,
    // textScale at 107 and theme at 166.
    double y = titleHeight;
    y = addRow(rows, y, "language", strings().text("settingLanguage"), width);
    y = addRow(rows, y, "textScale", strings().text("settingTextScale"), width);
    y = addRow(rows, y, "theme", strings().text("settingTheme"), width);
    y = addRow(rows, y, "reduceMotion", strings().text("settingReduceMotion"), width);
    // Kept before addRow moves y on, because the two step buttons belong on this same row.
    const double reminderTop = y;
    // The row is shortened so that its touch area stays clear of the step buttons. With a width of
    // 320 it ends at 212, while the buttons cover 220 to 268 and 272 to 320, all counted from the
    // row's left edge.
    y = addRow(rows, y, "reminder", strings().text("settingReminder"),
               width - 2 * stepButton - rowInset);
    addReminderButtons(rows, reminderTop, s.contentPadding + width);
    // This row exists only if registration had failed when the screen was built; showValues copes
    // with its absence.
    if (pushwoosh::registrationFailed(app)) {
        y = addRow(rows, y, "retryRegistration", strings().text("settingNotifications"), width);
    }
    y = addRow(rows, y, "resetPledges", strings().text("settingPledges"), width);
    auto* spacer = rows.add<platform::Rect>(100, 2 * s.contentPadding, platform::Color{1, 1, 1, 0});
    spacer->setPosition(0, y + s.contentPadding);
    showValues();
}

// Lays the label and value texts over a button, draws a separator below and returns the top of the
// next row, 59 further down. Names must be unique: a repeated one would replace the earlier entry
// in rows_, and that row's value would no longer be updated.
double SceneSettingsHandler::addRow(platform::Group& rows, double y, const std::string& name,
                                    const std::string& label, double width) {
    const Settings& s = settings();
    platform::ButtonOptions options;
    options.width = width;
    options.height = rowHeight;
    options.fillDefault = palette::white;
    options.fillOver = palette::lightPink;
    // name is captured by copy because the parameter is gone by the time of a tap. The handler
    // also uses this, so the screen must outlive its buttons.
    options.onRelease = [this, name](const platform::TouchEvent&) { rowTapped(name); };
    auto* row = rows.add<platform::Button>(options);
    row->setName(name);
    row->setAnchor(0, 0);
    row->setPosition(s.contentPadding, y);

    // Readers read the row as one control: its label and value.
    auto* labelText = rows.add<platform::Text>(label, s.fontMed, 14, palette::darkGrey);
    labelText->setPosition(s.contentPadding + rowInset, y + 9);
    labelText->setHiddenFromReaders(true);
    auto* value = rows.add<platform::Text>("", s.fontMed, 14, palette::purple);
    value->setName(name + "Value");
    value->setPosition(s.contentPadding + rowInset, y + 31);
    value->setHiddenFromReaders(true);
    // showValues finds the row here; the label is kept because it has to be joined with each new
    // value for screen readers.
    rows_[name] = {row, label, value};

    // The reminder row's line gets back the 108 its button gave up, so the separators are all
    // equally long: 212 + 108 = 320.
    auto* line = rows.add<platform::Rect>(
        width + (name == "reminder" ? 2 * stepButton + rowInset : 0), 1, palette::rowSeparator);
    line->setPosition(s.contentPadding, y + rowHeight);
    return y + rowHeight + 1;
}

void SceneSettingsHandler::addReminderButtons(platform::Group& rows, double y, double right) {
    const Settings& s = settings();
    // step can capture by reference because it runs only during this call. The release handler
    // stays with the button, so it takes its own copy of minutes.
    const auto step = [&](const char* name, const char* label, int minutes, double x) {
        platform::ButtonOptions options;
        options.width = stepButton;
        options.height = stepButton;
        options.label = label;
        options.font = s.fontBold;
        options.fontSize = 22;
        options.fillDefault = palette::lightPink;
        options.fillOver = palette::lavender;
        options.labelDefault = palette::purple;
        options.labelOver = palette::white;
        options.onRelease = [this, minutes](const platform::TouchEvent&) {
            reminderMoved(minutes);
        };
        auto* button = rows.add<platform::Button>(options);
        button->setName(name);
        // Anchored at the middle of its right edge, so x is where the button ends. Centred in a
        // row of 58, a button of 48 leaves 5 above and below.
        button->setAnchor(1, 0.5);
        button->setPosition(x, y + rowHeight / 2);
        return button;
    };
    later_ = step("reminderLater", "+", 15, right);
    // The visible label is only a sign, so screen readers are given words instead.
    later_->setAccessible(platform::AccessibleRole::button, strings().text("reminderLater"));
    earlier_ = step("reminderEarlier", "\xe2\x88\x92", -15, right - stepButton - 4);
    earlier_->setAccessible(platform::AccessibleRole::button, strings().text("reminderEarlier"));
}

// Copies the current reader settings into the rows. It can be called after any change, since it
// rewrites all values and leaves the layout alone.
void SceneSettingsHandler::showValues() {
    const ReaderSettings& r = app.reader;
    const auto set = [this](const std::string& name, const std::string& text) {
        const auto found = rows_.find(name);
        // A name without a row is skipped, which is the usual case for retryRegistration.
        if (found == rows_.end()) {
            return;
        }
        found->second.value->setText(text);
        // The two texts are hidden from readers, so the control has to carry both: a label "Theme"
        // with the value "Dark" is read as "Theme, Dark".
        found->second.control->setAccessible(platform::AccessibleRole::button,
                                             found->second.label + ", " + text);
    };
    const auto onOff = [this](bool on) { return strings().text(on ? "switchOn" : "switchOff"); };
    set("language", strings().text("languageName"));
    char percent[32];
    // In the format, %% prints a single percent sign. A scale of 120 shows as "120 %" in French
    // and as "120%" otherwise.
    std::snprintf(percent, sizeof percent, languageCode() == "fr" ? "%d %%" : "%d%%", r.textScale);
    set("textScale", percent);
    set("theme", strings().text(r.darkTheme ? "themeDark" : "themeLight"));
    set("reduceMotion", onOff(r.reduceMotion));
    set("reminder", r.reminder ? clockText(*r.reminder) : onOff(false));
    set("retryRegistration", strings().text("retryRegistration"));
    set("resetPledges", strings().text("resetPledges"));
    // The time moves only while the reminder is on.
    for (platform::Button* button : {earlier_, later_}) {
        if (button) {
            button->setVisible(r.reminder.has_value());
        }
    }
}

// Handles the three rows that are not reader settings first; whatever name is left goes to
// stepReaderSetting unchanged, so a new reader setting needs no branch here.
void SceneSettingsHandler::rowTapped(const std::string& name) {
    // Taps during a scene change are dropped, so a second language switch cannot start on top of a
    // running one.
    if (inTransition(app)) {
        return;
    }
    if (name == "language") {
        switchLanguage(app, sceneSettings);
        // Nothing is refreshed after the switch, because the transition scene removes this screen
        // and opens it anew.
        return;
    }
    if (name == "retryRegistration") {
        notifications::retryRegistration(app);
        return;
    }
    if (name == "resetPledges") {
        confirmReset();
        return;
    }
    stepReaderSetting(app.reader, name);
    settingChanged(name);
}

// Moves the reminder by the signed step of the button, 15 or -15 minutes. While the reminder is
// off there is no time to move, so the call does nothing.
void SceneSettingsHandler::reminderMoved(int minutes) {
    if (!app.reader.reminder || inTransition(app)) {
        return;
    }
    moveReminder(app.reader, minutes);
    settingChanged("reminder");
}

// Call this after app.reader holds the new value, since the log, the saved data and the display
// all read it from there.
void SceneSettingsHandler::settingChanged(const std::string& name) {
    platform::log("Settings: " + name + " is " + readerSettingValue(app.reader, name));
    saveReaderSettings(app.reader);
    // Only a reminder change needs new reminders at this point; a language change renews them from
    // the transition scene.
    if (name == "reminder") {
        scheduleReminders(app);
    }
    showValues();
}

// The answer arrives after this method has returned, perhaps when the screen is gone. The callback
// therefore captures the app context and a weak lifetime token, and does not capture this.
void SceneSettingsHandler::confirmReset() {
    AppContext* context = &app;
    const std::weak_ptr<const void> alive = app.lifetime();
    platform::showAlert(strings().text("resetPledgesTitle"), strings().text("resetPledgesText"),
                        {strings().text("cancel"), strings().text("resetConfirm")},
                        [context, alive](int button) {
                            // Button 2 is the second label, resetConfirm. Any other answer, or an
                            // app context whose lifetime has ended, leaves the pledge total as it
                            // is; the token must be checked before context is used.
                            if (button != 2 || alive.expired()) {
                                return;
                            }
                            SaveData& data = context->saveData;
                            data.setValue(pledgeTag, pledgeKey, SavedValue{0.0});
                            // The reset is logged only when the save reports success.
                            if (data.saveData(pledgeTag)) {
                                platform::log("Settings: the pledge total is reset");
                            }
                        });
}

// Hides the settings button too, which the info screen leaves available, because this is the
// screen it leads to.
void SceneSettingsHandler::hideHUD() {
    HUD& hud = theHUD();
    // After a language switch the header is new, every item showing.
    hud.hideHeaderItems({"calendarButton", "infoButton", "settingsButton", "logo1"});
    hud.hideFooterItems({"firstButton", "secondButton", "archiveShare", "singleShare"});
    hud.hideFooter();
}

void SceneSettingsHandler::showHUD() {
    // headerGroup comes from createContent, which therefore has to run first.
    showCloseHeader(app, theHUD(), headerGroup);
}

void SceneSettingsHandler::addToHistory() {
    app::addToHistory(app, sceneSettings);
}

} // namespace app
