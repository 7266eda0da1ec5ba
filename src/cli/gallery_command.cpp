// `lentcal gallery -o DIR`: renders every screen in both languages on the headless host, one PNG
// each, and a contact sheet of them all.
#include "app/calendar.h"
#include "app/headless_session.h"
#include "app/navigation.h"
#include "app/scene_donate_handler.h"
#include "app/scene_home_handler.h"
#include "cli/command.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/shapes.h"
#include "platform/text.h"
#include "platform/wallclock.h"
#include "tovik/utf8.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace cli {

namespace {

// One picture already written. The contact sheet reads it back from the output folder by its file
// name.
struct Shot {
    std::string file;  // written to the output folder
    std::string label; // under its thumbnail
};

// Ten in the morning, local time, of the given day, so the moment lies well inside that day and
// not on its edge at midnight.
double localMoment(const tovik::CivilDate& day) {
    platform::LocalDate date;
    date.year = day.year;
    date.month = day.month;
    date.day = day.day;
    date.hour = 10;
    return platform::secondsFromLocal(date);
}

// The calendar of the resources the gallery shows.
app::Calendar shownCalendar() {
    platform::LogCapture quiet; // the sessions' start-up says so when it cannot be read
    return app::loadCalendar();
}

// The current scene's handler if it is the donate screen, otherwise null, so callers test it
// before use.
app::SceneDonateHandler* donateScreen(app::HeadlessSession& session) {
    return dynamic_cast<app::SceneDonateHandler*>(app::currentSceneHandler(session.context()));
}

// Renders the screens of one device and collects a Shot for each picture written, in rendering
// order. The screens are spread over several headless sessions, since the moment, the language and
// the reader's settings are handed over when a session is made.
class Gallery {
  public:
    Gallery(std::string dir, std::string device, bool dumps)
        : dir_(std::move(dir)), device_(std::move(device)), dumps_(dumps) {}

    bool renderAll() {
        // The first language that fails ends the run, and shots() then holds what was written up
        // to that point.
        for (const char* language : {"fr", "en"}) {
            if (!renderLanguage(language) || !renderReadingSettings(language)) {
                return false;
            }
        }
        return true;
    }
    const std::vector<Shot>& shots() const { return shots_; }

  private:
    bool save(app::HeadlessSession& session, const std::string& name, const std::string& label) {
        // The device leads the name, so several devices can share one folder: "ipad-4x3" and
        // "fr-home" give "ipad-4x3-fr-home.png".
        const std::string file = device_ + "-" + name + ".png";
        if (!session.host().renderPng(dir_ + "/" + file, 2)) {
            std::fprintf(stderr, "lentcal gallery: cannot write %s/%s\n", dir_.c_str(),
                         file.c_str());
            return false;
        }
        // Recorded once the picture is on disk but before the dump is tried, so a failed dump
        // still leaves its shot in the list.
        shots_.push_back({file, label});
        if (!dumps_) {
            return true;
        }
        const std::string tree = dir_ + "/" + device_ + "-" + name + ".json";
        if (!platform::writeWholeFile(tree, tovik::dumpJson(session.host().tree(), 1) + "\n")) {
            std::fprintf(stderr, "lentcal gallery: cannot write %s\n", tree.c_str());
            return false;
        }
        return true;
    }

    // Walks the app through its screens in a fixed order. Many steps start from the scene the step
    // before left open, so moving one changes what later pictures show. A session that does not
    // start ends the walk at once; a failed save only clears the flag that is returned at the end.
    bool renderLanguage(const std::string& lang) {
        bool ok = true;
        // Before the calendar, then after it: the home screen and its overlay.
        // Three weeks and a day before the first day, six weeks and two days after the last.
        const app::Calendar calendar = shownCalendar();
        const struct {
            tovik::CivilDate day;
            const char* name;
            const char* label;
        } outsideMoments[] = {
            {tovik::addDays(calendar.firstDay, -22), "-home-outside", " home, before Lent"},
            {tovik::addDays(calendar.lastDay(), 44), "-home-ended", " home, after Easter"}};
        for (const auto& moment : outsideMoments) {
            app::HeadlessSessionOptions outside;
            outside.device = device_;
            outside.language = lang;
            outside.now = localMoment(moment.day);
            app::HeadlessSession session(outside);
            if (!session.ok()) {
                return false;
            }
            // Testing ok first skips every later save once one has failed, so one bad folder gives
            // one message and not dozens.
            ok = ok && save(session, lang + moment.name, lang + moment.label);
            // Should another scene be current, the overlay is not opened, but the next picture is
            // still taken.
            if (auto* home = dynamic_cast<app::SceneHomeHandler*>(
                    app::currentSceneHandler(session.context()))) {
                home->openHomeOverlay();
            }
            ok = ok &&
                 save(session, lang + moment.name + "-overlay", lang + moment.label + ", overlay");
        }
        // No moment is set here, unlike the two sessions above. The home caption below takes its
        // date from day 10 of the calendar and not from the session, so the session's default
        // moment and that day have to agree.
        app::HeadlessSessionOptions options;
        options.device = device_;
        options.language = lang;
        options.pledgedAmount = "12.5";
        app::HeadlessSession session(options);
        if (!session.ok()) {
            return false;
        }
        ok = ok && save(session, lang + "-home",
                        lang + " home, " + tovik::shortDayAndMonth(calendar.dateOf(10)));
        session.open(app::sceneCalendarArchive, "slideLeft", 500);
        ok = ok && save(session, lang + "-grid", lang + " grid");
        // Four days with three tabs each give twelve pictures. Days 12 and 50 then go on to the
        // donate screen.
        for (int day : {1, 12, 27, 50}) {
            session.open(app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", day}});
            for (int tab = 0; tab < 3; ++tab) {
                // Looked up again for each tab, and tested, because the handler belongs to
                // whatever scene is current at that point.
                if (app::DayScreenHandler* screen = app::currentDayScreen(session.context())) {
                    screen->showTabByIndex(tab);
                }
                // The tab change is given time to settle before its picture is taken.
                session.host().settle();
                ok = ok &&
                     save(session,
                          lang + "-day" + std::to_string(day) + "-tab" + std::to_string(tab),
                          lang + " day " + std::to_string(day) + " tab " + std::to_string(tab));
            }
            // Day 12 shows the ordinary pledge and day 50 the last-day one. Their pictures carry
            // different names, "-pledge" and "-pledge-lastday", so the second set does not
            // overwrite the first.
            if (day == 12 || day == 50) {
                // Has to run while the day screen is still open, because the sticker is read from
                // it.
                openDonateFrom(session, day);
                const bool last = day == 50;
                ok = ok && save(session, lang + (last ? "-pledge-lastday" : "-pledge"),
                                lang + (last ? " last-day pledge" : " pledge"));
                if (app::SceneDonateHandler* donate = donateScreen(session)) {
                    // The two days press different buttons. Only the ordinary one is followed by
                    // typing, and the click must come first so that the entry it opens receives
                    // the keys.
                    if (last) {
                        donate->donatePledgeButtonClick();
                    } else {
                        donate->pledgeButtonClick();
                        session.host().typeText("2.5");
                    }
                }
                session.host().settle();
                ok = ok && save(session, lang + (last ? "-entry-lastday" : "-entry"),
                                lang + (last ? " last-day entry" : " amount entry"));
                if (app::SceneDonateHandler* donate = donateScreen(session); donate && !last) {
                    // The keys typed since the click are now "2.5,5", an amount with two
                    // separators. Submitting it brings up the refusal that the next picture shows,
                    // so this relies on the "2.5" typed above.
                    session.host().typeText(",5");
                    donate->submitDonateButton();
                    session.host().settle();
                    ok = ok && save(session, lang + "-entry-refused", lang + " amount refused");
                }
                // Leaves the donate screen for the grid before the walk goes on, to day 27 after
                // day 12 and to the info screen after day 50.
                session.open(app::sceneCalendarArchive, "slideRight", 500);
            }
        }
        session.open(app::sceneInfo, "slideLeft", 500);
        ok = ok && save(session, lang + "-info", lang + " info");
        session.open(app::sceneSettings, "slideLeft", 500);
        ok = ok && save(session, lang + "-settings", lang + " settings");
        return ok;
    }

    // Day 12 with the reader's text at 200 %, then in the dark theme with the info page.
    bool renderReadingSettings(const std::string& lang) {
        // Each variant gets a session of its own, because the settings are passed as "key=value"
        // lines in the options a session is made from.
        const struct {
            const char* settings;
            const char* name;
            const char* label;
            bool info;
        } variants[] = {{"textScale=200\n", "-day12-text200", " day 12 at 200 %", false},
                        {"theme=dark\n", "-day12-dark", " day 12 dark", true}};
        bool ok = true;
        for (const auto& variant : variants) {
            app::HeadlessSessionOptions options;
            options.device = device_;
            options.language = lang;
            options.readerSettings = variant.settings;
            app::HeadlessSession session(options);
            if (!session.ok()) {
                return false;
            }
            session.open(app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", 12}});
            ok = ok && save(session, lang + variant.name, lang + variant.label);
            // Only the dark variant adds the info page, saved as "-info-dark" beside the "-info"
            // picture of renderLanguage.
            if (variant.info) {
                session.open(app::sceneInfo, "slideLeft", 500);
                ok = ok && save(session, lang + "-info-dark", lang + " info dark");
            }
        }
        return ok;
    }

    // Opens the donate screen with the sticker of the day screen that is current now and the day
    // it came from. If no day screen is open, params stays null and the scene is opened with that.
    void openDonateFrom(app::HeadlessSession& session, int day) {
        nlohmann::json params;
        if (app::DayScreenHandler* screen = app::currentDayScreen(session.context())) {
            params = {{"sticker", screen->sticker()}, {"sourceDay", day}};
        }
        session.open(app::sceneDonate, "slideLeft", 500, params);
    }

    std::string dir_;
    std::string device_;
    bool dumps_;
    // In rendering order, which becomes the order of the cells on the contact sheet.
    std::vector<Shot> shots_;
};

// The thumbnails on a grid with their labels, rendered on a headless display of the sheet's size.
bool writeContactSheet(const std::string& dir, const std::vector<Shot>& shots) {
    constexpr int columns = 8;
    constexpr double thumbWidth = 120;
    constexpr double gap = 12;
    constexpr double labelHeight = 16;
    double w0 = 0, h0 = 0;
    // The empty list is ruled out before shots[0] is read. The first picture's proportions shape
    // every cell, so the list should come from a single device; pictures of another shape would be
    // stretched.
    if (shots.empty() || !platform::imageNaturalSize(dir + "/" + shots[0].file, w0, h0)) {
        return false;
    }
    const double thumbHeight = thumbWidth * h0 / w0;
    // Rounds up, so a part-filled last row counts: 9 shots give (9 + 7) / 8 = 2 rows.
    const int rows = int((shots.size() + columns - 1) / columns);
    platform::DisplayMetrics metrics;
    // One gap at the left edge and one after each column: 12 + 8 * (120 + 12) = 1068.
    metrics.cw = metrics.aw = gap + columns * (thumbWidth + gap);
    metrics.ch = metrics.ah = gap + rows * (thumbHeight + labelHeight + gap);
    // At scale 1 a pixel equals a layout unit, so the sizes carry over directly, and a fraction in
    // the height is cut off.
    metrics.pixelWidth = int(metrics.cw);
    metrics.pixelHeight = int(metrics.ch);
    metrics.scale = 1;
    platform::HeadlessHost host(metrics);
    platform::Stage& stage = host.runtime().stage();
    host.runtime().setBackground({0.93, 0.93, 0.93, 1});
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // The remainder gives the column and the whole quotient the row. Shot 9 falls in column 1
        // of row 1, so its x is 12 + 132 = 144.
        const double x = gap + double(i % columns) * (thumbWidth + gap);
        const double y = gap + double(i / columns) * (thumbHeight + labelHeight + gap);
        // Two units larger than the thumbnail and placed one unit up and left, it leaves a thin
        // frame on all four sides. It is added before the image so that the image covers its
        // middle.
        auto* border = stage.add<platform::Rect>(thumbWidth + 2, thumbHeight + 2,
                                                 platform::Color{0.6, 0.6, 0.6, 1});
        border->setPosition(x - 1, y - 1);
        auto* image =
            stage.add<platform::Image>(dir + "/" + shots[i].file, thumbWidth, thumbHeight);
        image->setPosition(x, y);
        auto* label = stage.add<platform::Text>(shots[i].label, "Roboto-Medium.ttf", 9,
                                                platform::Color{0.2, 0.2, 0.2, 1});
        // Starts three units below the thumbnail, within the 16 units that each row reserves for
        // its label.
        label->setPosition(x, y + thumbHeight + 3);
    }
    return host.renderPng(dir + "/contact-sheet.png", 1);
}

int usage() {
    std::fprintf(stderr, "usage: lentcal gallery -o DIR [--device NAME]... [--dumps]\n"
                         "  renders every screen in French and English (default devices:\n"
                         "  android-16x9, iphone-3x2, ipad-4x3) and DIR/contact-sheet.png of the\n"
                         "  first device; with --dumps, each screen's display tree beside its\n"
                         "  picture (NAME.json, as the drive command dump writes it)\n");
    return 2;
}

// Returns 2 for bad arguments, including an unknown device, and 1 when a folder, a screen or the
// contact sheet cannot be made. The arguments are all checked before anything is written.
int runGallery(int argc, char** argv) {
    std::string dir;
    std::vector<std::string> devices;
    bool dumps = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // When "-o" comes last it has no value, fails this test and ends in the usage text with
        // the unknown options.
        if ((arg == "-o" || arg == "--output") && i + 1 < argc) {
            dir = platform::absolutePath(argv[++i]);
        } else if (arg == "--device" && i + 1 < argc) {
            devices.push_back(argv[++i]);
        } else if (arg == "--dumps") {
            dumps = true;
        } else {
            return usage();
        }
    }
    if (dir.empty()) {
        return usage();
    }
    if (devices.empty()) {
        devices = {"android-16x9", "iphone-3x2", "ipad-4x3"};
    }
    // Checking every name first means that a misspelt second device does not leave the first one's
    // pictures behind as a partial gallery.
    for (const std::string& device : devices) {
        if (!platform::deviceProfile(device)) {
            std::fprintf(stderr, "lentcal gallery: unknown device '%s'\n", device.c_str());
            return 2;
        }
    }
    if (!platform::makeDirectories(dir)) {
        std::fprintf(stderr, "lentcal gallery: cannot make the folder %s\n", dir.c_str());
        return 1;
    }
    std::vector<Shot> first;
    for (const std::string& device : devices) {
        Gallery gallery(dir, device, dumps);
        if (!gallery.renderAll()) {
            return 1;
        }
        // Keeps the list of the first device only, since the contact sheet gives all its cells one
        // shape. Later devices still write their own pictures.
        if (first.empty()) {
            first = gallery.shots();
        }
        std::printf("%s: %zu screens\n", device.c_str(), gallery.shots().size());
    }
    if (!writeContactSheet(dir, first)) {
        std::fprintf(stderr, "lentcal gallery: cannot write the contact sheet\n");
        return 1;
    }
    std::printf("%s/contact-sheet.png\n", dir.c_str());
    return 0;
}

} // namespace

LENTCAL_COMMAND(gallery, "gallery", "render every screen in both languages and a contact sheet",
                runGallery);

} // namespace cli
