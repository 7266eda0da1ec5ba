#include "cli/drive_script.h"

#include "app/lentcal_app.h"
#include "app/navigation.h"
#include "app/push_script.h"
#include "platform/button.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "platform/http.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/scroll_view.h"
#include "platform/system_ui.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "tovik/utf8.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

namespace cli {

namespace {

using platform::Bounds;
using platform::DisplayObject;

// The blanks that separate words, as the word splitting below knows them.
constexpr const char* blanks = " \t\r\n\v\f";

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Everything after the first `n` words, trimmed.
std::string afterWords(const std::string& text, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n; ++k) {
        i = text.find_first_not_of(" \t", i);
        if (i == std::string::npos) {
            return {};
        }
        i = text.find_first_of(" \t", i);
        if (i == std::string::npos) {
            return {};
        }
    }
    return trimmed(text.substr(i));
}

// A comment starts at a '#' that begins the line or follows a blank.
std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// "\n" in a script text is a line feed, "\\" a backslash.
std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

bool isNumber(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

double number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

constexpr double maxScriptNumber = 1e9;

// A documents file name of a script: "documents/NAME" with no ".." or empty part.
std::optional<std::string> documentsName(const std::string& path) {
    const std::string prefix = "documents/";
    if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) {
        return std::nullopt;
    }
    const std::string name = path.substr(prefix.size());
    std::istringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == "." || part == "..") {
            return std::nullopt;
        }
    }
    return name;
}

// Argument counts: the words after the command (for "expect", after its kind).
struct Arity {
    size_t min;
    size_t max;     // SIZE_MAX: a text follows
    size_t numeric; // how many leading arguments must be numbers
};

const std::map<std::string, Arity>& actionArities() {
    static const std::map<std::string, Arity> arities = {
        {"wait", {1, 1, 1}},
        {"settle", {0, 0, 0}},
        {"tap", {2, 2, 2}},
        {"drag", {4, 6, 6}},
        {"touch", {3, 3, 0}},
        {"tap-name", {1, SIZE_MAX, 0}},
        {"key", {1, 1, 0}},
        {"type", {1, SIZE_MAX, 0}},
        {"alert-button", {1, 1, 1}},
        {"shot", {1, 1, 0}},
        {"dump", {1, 1, 0}},
        {"restart", {0, 0, 0}},
        {"push-registration", {1, SIZE_MAX, 0}},
        {"push-remote", {1, SIZE_MAX, 0}},
        {"push-onesignal", {1, SIZE_MAX, 0}},
        {"push-service", {1, 1, 0}},
    };
    return arities;
}

const std::map<std::string, Arity>& expectArities() {
    static const std::map<std::string, Arity> arities = {
        {"scene", {1, 1, 0}},
        {"history", {0, 1, 0}},
        {"log", {1, SIZE_MAX, 0}},
        {"no-log", {1, SIZE_MAX, 0}},
        {"opened", {1, SIZE_MAX, 0}},
        {"share", {2, SIZE_MAX, 0}},
        {"share-link", {1, 1, 0}},
        {"alert", {1, SIZE_MAX, 0}},
        {"no-alert", {0, 0, 0}},
        {"file", {1, SIZE_MAX, 0}},
        {"no-file", {1, 1, 0}},
        {"text", {1, SIZE_MAX, 0}},
        {"no-text", {1, SIZE_MAX, 0}},
        {"text-contains", {1, SIZE_MAX, 0}},
        {"no-text-contains", {1, SIZE_MAX, 0}},
        {"pixel", {5, 6, 6}},
        {"request", {1, SIZE_MAX, 0}},
        {"requests", {1, 1, 0}},
    };
    return arities;
}

std::string checkArity(const Arity& arity, const std::vector<std::string>& args) {
    if (args.size() < arity.min || args.size() > arity.max) {
        return "wrong number of arguments";
    }
    for (size_t i = 0; i < std::min(arity.numeric, args.size()); ++i) {
        if (!isNumber(args[i])) {
            return "not a number: " + args[i];
        }
        // Counts, buttons and times become whole numbers, which must hold them.
        if (!(std::fabs(number(args[i])) <= maxScriptNumber)) {
            return "out of range (at most 1e9 either way): " + args[i];
        }
    }
    return {};
}

// Checks what the arities cannot: keywords and file names.
std::string checkAction(const ScriptLine& line) {
    const auto& a = line.args;
    if (line.command == "touch" && (!(a[0] == "began" || a[0] == "moved" || a[0] == "ended") ||
                                    !isNumber(a[1]) || !isNumber(a[2]))) {
        return "touch began|moved|ended X Y";
    }
    if (line.command == "push-service" && a[0] != "refuse" && a[0] != "accept") {
        return "push-service refuse|accept";
    }
    if (line.command == "push-remote") {
        const auto payload = nlohmann::json::parse(line.rest, nullptr, false);
        if (payload.is_discarded() || !payload.is_object()) {
            return "push-remote needs a JSON object";
        }
    }
    if (line.command != "expect") {
        return {};
    }
    const std::string& kind = a[0];
    if ((kind == "file" || kind == "no-file") && !documentsName(a[1])) {
        return "a file is named documents/NAME";
    }
    if (kind == "share" && a[1] != "facebook") {
        return "expect share facebook TEXT";
    }
    if (kind == "share-link" && a[1] != "none") {
        return "expect share-link none";
    }
    return {};
}

std::string checkLine(ScriptLine& line, bool& actionsStarted) {
    static const std::set<std::string> setupCommands = {
        "device", "now", "documents", "caches", "file", "push-base", "launch-notification"};
    if (setupCommands.count(line.command)) {
        if (actionsStarted) {
            return line.command + " must come before the first action";
        }
        if (line.command == "launch-notification") {
            const auto payload = nlohmann::json::parse(line.rest, nullptr, false);
            return payload.is_object() ? "" : "launch-notification needs a JSON object";
        }
        if (line.command == "file") {
            if (line.args.empty() || !documentsName(line.args[0])) {
                return "file documents/NAME TEXT";
            }
            return {};
        }
        if (line.args.size() != 1) {
            return line.command + " takes one argument";
        }
        double seconds = 0;
        if (line.command == "now" && !parseMoment(line.args[0], seconds)) {
            return "malformed moment (YYYY-MM-DDTHH:MM[:SS])";
        }
        return {};
    }
    actionsStarted = true;
    if (line.command == "expect") {
        if (line.args.empty()) {
            return "expect what?";
        }
        const auto it = expectArities().find(line.args[0]);
        if (it == expectArities().end()) {
            return "unknown expectation '" + line.args[0] + "'";
        }
        const std::vector<std::string> rest(line.args.begin() + 1, line.args.end());
        const std::string why = checkArity(it->second, rest);
        return why.empty() ? checkAction(line) : why;
    }
    const auto it = actionArities().find(line.command);
    if (it == actionArities().end()) {
        return "unknown command '" + line.command + "'";
    }
    const std::string why = checkArity(it->second, line.args);
    return why.empty() ? checkAction(line) : why;
}

// --- the live display tree, as a person sees it ---

struct Seen {
    DisplayObject* object;
    Bounds bounds;
    bool touchable;
};

bool intersects(const Bounds& a, const Bounds& b) {
    return !a.empty && !b.empty && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax &&
           b.yMin < a.yMax;
}

Bounds intersection(const Bounds& a, const Bounds& b) {
    Bounds out{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
               std::min(a.yMax, b.yMax), false};
    out.empty = out.xMin >= out.xMax || out.yMin >= out.yMax;
    return out;
}

// Every object that is shown, not fully transparent and at least partly inside its clip (the
// screen and the scroll views above it), back to front.
void collectSeen(DisplayObject& o, double alpha, bool touchable, const Bounds& clip,
                 std::vector<Seen>& out) {
    if (!o.isVisible()) {
        return;
    }
    alpha *= o.alpha();
    touchable = touchable || o.hasTouchListeners() || o.hasTapListeners();
    const Bounds bounds = o.contentBounds();
    if (alpha > 0.004 && intersects(bounds, clip)) {
        out.push_back({&o, bounds, touchable});
    }
    auto* group = dynamic_cast<platform::Group*>(&o);
    if (!group) {
        return;
    }
    const Bounds inner =
        dynamic_cast<platform::ScrollView*>(&o) ? intersection(clip, bounds) : clip;
    for (const auto& child : group->ownChildren()) {
        collectSeen(*child, alpha, touchable, inner, out);
    }
}

std::optional<std::string> textOf(const DisplayObject* o) {
    if (const auto* t = dynamic_cast<const platform::Text*>(o)) {
        return t->text();
    }
    if (const auto* t = dynamic_cast<const platform::WrappedText*>(o)) {
        return t->text();
    }
    if (const auto* t = dynamic_cast<const platform::TextField*>(o)) {
        return t->text();
    }
    return std::nullopt;
}

// The names tap-name matches: the object's name, a button's label and picture, an image's file,
// a text's text.
std::vector<std::string> namesOf(const DisplayObject* o) {
    std::vector<std::string> names;
    if (!o->name().empty()) {
        names.push_back(o->name());
    }
    if (const auto* b = dynamic_cast<const platform::Button*>(o)) {
        names.push_back(b->label());
        names.push_back(b->options().defaultFile);
    }
    if (const auto* img = dynamic_cast<const platform::Image*>(o)) {
        names.push_back(img->file());
    }
    if (auto text = textOf(o)) {
        names.push_back(*text);
    }
    return names;
}

std::string quoted(const std::string& text) {
    return tovik::dumpJson(nlohmann::json(text));
}

// --- the session ---

class Session {
  public:
    Session(const SessionRun& run) : run_(run) {}

    int execute(const Script& script) {
        SessionOptions options = run_.options;
        std::vector<std::pair<std::string, std::string>> seeds;
        for (const ScriptLine& line : script.setup) {
            if (line.command == "device") {
                options.device = line.args[0];
            } else if (line.command == "now") {
                options.now = line.args[0];
            } else if (line.command == "documents") {
                options.documents = line.args[0];
            } else if (line.command == "caches") {
                options.caches = line.args[0];
            } else if (line.command == "push-base") {
                options.pushBase = line.args[0];
            } else if (line.command == "launch-notification") {
                app::setLaunchNotification(nlohmann::json::parse(line.rest));
            } else if (line.command == "file") {
                seeds.emplace_back(*documentsName(line.args[0]),
                                   unescaped(afterWords(line.rest, 1)));
            }
        }
        std::string error;
        if (!folders_.prepare(options, true, error) || !applySessionOptions(options, true, error) ||
            !applyPushBase(options, true, error)) {
            std::fprintf(stderr, "lentcal: %s\n", error.c_str());
            return sessionMalformed;
        }
        for (const auto& [name, text] : seeds) {
            const auto path = platform::pathForFile(name, platform::BaseDirectory::documents);
            const size_t slash = path ? path->rfind('/') : std::string::npos;
            if (!path ||
                (slash != std::string::npos &&
                 !platform::makeDirectories(path->substr(0, slash))) ||
                !platform::writeWholeFile(*path, text, &error)) {
                std::fprintf(stderr, "lentcal: cannot write documents/%s: %s\n", name.c_str(),
                             error.c_str());
                return sessionMalformed;
            }
        }
        host_ = std::make_unique<platform::HeadlessHost>();
        host_->start(app_);
        for (const ScriptLine& line : script.actions) {
            const std::optional<std::string> failure = runLine(line);
            if (failure) {
                std::fprintf(stderr, "lentcal drive: line %d: %s\n  %s\n", line.number,
                             tovik::validUtf8(line.text).c_str(),
                             tovik::validUtf8(*failure).c_str());
                if (!run_.shotsDir.empty()) {
                    host_->renderPng(inShots("failure.png"));
                }
                return sessionFailed;
            }
        }
        if (!run_.settleBeforeFinalShot) {
            // The first frame that shows the screen whole: once the opening transition is over.
            for (int frames = 0; host_->runtime().scenes().inTransition() && frames < 120;
                 ++frames) {
                host_->advance(platform::frameMs);
            }
        }
        if (run_.finalShot.empty() && run_.renderWithoutSaving) {
            const platform::Frame frame = host_->render(2);
            // The start-up benchmark stops its clock at this line.
            std::printf("first frame %dx%d\n", frame.width, frame.height);
            std::fflush(stdout);
            return frame.width > 0 ? sessionPassed : sessionFailed;
        }
        if (!run_.finalShot.empty()) {
            if (run_.settleBeforeFinalShot) {
                host_->settle(10000);
            }
            if (!host_->renderPng(run_.finalShot, run_.finalShotScale)) {
                std::fprintf(stderr, "lentcal: cannot write %s\n", run_.finalShot.c_str());
                return sessionFailed;
            }
        }
        return sessionPassed;
    }

    ~Session() {
        // Requests still on their way would finish on Qt's network thread while the process
        // unloads its libraries: let them end first.
        platform::http::waitForPending(3000);
        host_.reset();
    }

  private:
    std::string inShots(const std::string& file) const {
        if (run_.shotsDir.empty() || (!file.empty() && file[0] == '/')) {
            return file;
        }
        platform::makeDirectories(run_.shotsDir);
        return run_.shotsDir + "/" + file;
    }

    std::vector<Seen> seen() const {
        const platform::DisplayMetrics& m = host_->runtime().metrics();
        const Bounds screen{0, 0, m.cw, m.ch, false};
        std::vector<Seen> out;
        collectSeen(host_->runtime().stage(), 1, false, screen, out);
        return out;
    }

    std::vector<std::string> visibleTexts() const {
        std::vector<std::string> texts;
        for (const Seen& s : seen()) {
            if (auto text = textOf(s.object)) {
                texts.push_back(*text);
            }
        }
        return texts;
    }

    static std::string listed(const std::vector<std::string>& items, size_t limit = 40) {
        std::string out;
        for (size_t i = 0; i < items.size() && i < limit; ++i) {
            out += (i ? ", " : "") + quoted(items[i]);
        }
        if (items.size() > limit) {
            out += ", ...";
        }
        return out.empty() ? "nothing" : out;
    }

    std::optional<std::string> tapName(const std::string& name) {
        // In the order of the display tree, as a dump lists them.
        const std::vector<Seen> all = seen();
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (!it->touchable) {
                continue;
            }
            for (const std::string& n : namesOf(it->object)) {
                if (n == name) {
                    const Bounds& b = it->bounds;
                    host_->tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                    return std::nullopt;
                }
            }
        }
        return "no visible, touchable object named " + quoted(name);
    }

    std::string historyText() const {
        std::string out;
        for (const app::BackHistoryEntry& entry : app::backHistory()) {
            out += (out.empty() ? "" : ",") + entry.name;
            if (entry.meta.contains("dayNo")) {
                out += ":" + tovik::dumpJson(entry.meta["dayNo"]);
            }
        }
        return out;
    }

    std::optional<std::string> expectation(const ScriptLine& line) {
        const std::string& kind = line.args[0];
        const std::string text = afterWords(line.rest, 1);
        const auto fail = [](const std::string& expected, const std::string& found) {
            return std::optional<std::string>("expected " + expected + ", found " + found);
        };
        if (kind == "scene") {
            const std::string scene = app::currentSceneName();
            return scene == text ? std::nullopt : fail(text, quoted(scene));
        }
        if (kind == "history") {
            const std::string history = historyText();
            return history == text ? std::nullopt : fail(quoted(text), quoted(history));
        }
        if (kind == "log" || kind == "no-log") {
            bool found = false;
            for (const std::string& l : platform::logHistory()) {
                found = found || l.find(text) != std::string::npos;
            }
            if (found == (kind == "log")) {
                return std::nullopt;
            }
            return kind == "log" ? fail("a log line containing " + quoted(text), "none")
                                 : fail("no log line containing " + quoted(text), "one");
        }
        if (kind == "opened") {
            const auto last = platform::lastOpenedUrl();
            if (last && last->find(text) != std::string::npos) {
                return std::nullopt;
            }
            return fail("an opened address containing " + quoted(text),
                        last ? quoted(*last) : "none opened");
        }
        if (kind == "share" || kind == "share-link") {
            const auto& shares = platform::shares();
            if (shares.empty()) {
                return fail("a share pop-up", "none");
            }
            const platform::ShareRequest& last = shares.back();
            const std::string found = last.service + " " + quoted(last.message) + " link " +
                                      (last.link ? quoted(*last.link) : "none");
            if (kind == "share-link") {
                return last.link ? fail("no link", found) : std::nullopt;
            }
            const std::string needle = afterWords(line.rest, 2);
            const bool holds = last.message.find(needle) != std::string::npos ||
                               (last.link && last.link->find(needle) != std::string::npos);
            if (last.service == "facebook" && holds) {
                return std::nullopt;
            }
            return fail("facebook with " + quoted(needle), found);
        }
        if (kind == "alert" || kind == "no-alert") {
            std::vector<std::string> titles;
            for (const platform::Alert& a : platform::openAlerts()) {
                titles.push_back(a.title);
            }
            if (kind == "no-alert") {
                return titles.empty() ? std::nullopt : fail("no open alert", listed(titles));
            }
            for (const std::string& t : titles) {
                if (t == text) {
                    return std::nullopt;
                }
            }
            return fail("an open alert " + quoted(text), listed(titles));
        }
        if (kind == "file" || kind == "no-file") {
            const std::string name = *documentsName(line.args[1]);
            const auto path = platform::pathForFile(name, platform::BaseDirectory::documents);
            const platform::FileContent content =
                path ? platform::readWholeFile(*path) : platform::FileContent{};
            if (kind == "no-file") {
                return content.ok ? fail("no file", quoted(content.content)) : std::nullopt;
            }
            const std::string expected = unescaped(afterWords(line.rest, 2));
            if (content.ok && content.content == expected) {
                return std::nullopt;
            }
            return fail(quoted(expected), content.ok ? quoted(content.content) : "no file");
        }
        if (kind == "text" || kind == "no-text" || kind == "text-contains" ||
            kind == "no-text-contains") {
            const bool contains = kind.find("contains") != std::string::npos;
            const bool wanted = kind.rfind("no-", 0) != 0;
            const std::vector<std::string> texts = visibleTexts();
            bool found = false;
            for (const std::string& t : texts) {
                found = found || (contains ? t.find(text) != std::string::npos : t == text);
            }
            if (found == wanted) {
                return std::nullopt;
            }
            return fail(std::string(wanted ? "a" : "no") + " visible text " +
                            (contains ? "containing " : "") + quoted(text),
                        "the visible texts " + listed(texts));
        }
        if (kind == "pixel") {
            const double x = number(line.args[1]);
            const double y = number(line.args[2]);
            const double tolerance = line.args.size() > 6 ? number(line.args[6]) : 8;
            constexpr double scale = 2;
            const platform::Frame frame = host_->render(scale);
            const platform::Color c =
                frame.pixel(int(std::floor(x * scale)), int(std::floor(y * scale)));
            const int found[3] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                                  int(std::lround(c.b * 255))};
            bool close = true;
            for (int i = 0; i < 3; ++i) {
                close = close && std::abs(found[i] - number(line.args[3 + i])) <= tolerance;
            }
            if (close) {
                return std::nullopt;
            }
            return fail(line.args[3] + " " + line.args[4] + " " + line.args[5],
                        std::to_string(found[0]) + " " + std::to_string(found[1]) + " " +
                            std::to_string(found[2]));
        }
        return push(line);
    }

    std::optional<std::string> push(const ScriptLine& line) {
        const app::PushStep step = app::runPushCommand(line.command, line.rest);
        if (!step.handled) {
            return "not a command of this session";
        }
        return step.ok ? std::nullopt : std::optional<std::string>(step.message);
    }

    std::optional<std::string> runLine(const ScriptLine& line) {
        const auto& a = line.args;
        const std::string& c = line.command;
        if (c == "expect") {
            return expectation(line);
        }
        if (c == "wait") {
            host_->advance(number(a[0]));
        } else if (c == "settle") {
            host_->settle(10000);
        } else if (c == "tap") {
            host_->tap(number(a[0]), number(a[1]));
        } else if (c == "drag") {
            host_->drag(number(a[0]), number(a[1]), number(a[2]), number(a[3]),
                        a.size() > 4 ? number(a[4]) : 200, a.size() > 5 ? int(number(a[5])) : 10);
        } else if (c == "touch") {
            const platform::TouchPhase phase = a[0] == "began"   ? platform::TouchPhase::began
                                               : a[0] == "moved" ? platform::TouchPhase::moved
                                                                 : platform::TouchPhase::ended;
            host_->touch(phase, number(a[1]), number(a[2]));
        } else if (c == "tap-name") {
            return tapName(line.rest);
        } else if (c == "key") {
            host_->key(a[0]);
        } else if (c == "type") {
            if (!host_->runtime().keyboardFocus()) {
                return std::string("no text field has the keyboard focus");
            }
            host_->typeText(unescaped(line.rest));
        } else if (c == "alert-button") {
            const auto open = platform::openAlerts();
            if (open.empty()) {
                return std::string("no open alert");
            }
            if (!platform::answerAlert(open.back().id, int(number(a[0])))) {
                return "the alert " + quoted(open.back().title) + " has no button " + a[0];
            }
            host_->advance(platform::frameMs);
        } else if (c == "shot") {
            if (!host_->renderPng(inShots(a[0]))) {
                return "cannot write " + inShots(a[0]);
            }
        } else if (c == "dump") {
            const std::string path = inShots(a[0]);
            if (!platform::writeWholeFile(path, tovik::dumpJson(host_->tree(), 2) + "\n")) {
                return "cannot write " + path;
            }
        } else if (c == "restart") {
            host_->runtime().requestRestart(host_->runtime().metrics());
            host_->advance(0);
        } else {
            return push(line);
        }
        return std::nullopt;
    }

    SessionRun run_;
    SessionFolders folders_;
    app::LentcalApp app_;
    std::unique_ptr<platform::HeadlessHost> host_;
};

} // namespace

bool parseScript(const std::string& text, Script& script, std::string& error) {
    std::istringstream in(text);
    bool actionsStarted = false;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string body = trimmed(withoutComment(raw));
        if (body.empty()) {
            continue;
        }
        ScriptLine line;
        line.number = number;
        line.text = body;
        const std::vector<std::string> w = words(body);
        line.command = w[0];
        line.args.assign(w.begin() + 1, w.end());
        line.rest = afterWords(body, 1);
        const std::string why = checkLine(line, actionsStarted);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + body + "\n  " + why;
            return false;
        }
        (actionsStarted ? script.actions : script.setup).push_back(line);
    }
    return true;
}

bool loadScript(const std::string& path, const char* command, Script& script) {
    const platform::FileContent text = platform::readWholeFile(path);
    if (!text.ok) {
        std::fprintf(stderr, "lentcal %s: %s\n", command, tovik::validUtf8(text.error).c_str());
        return false;
    }
    std::string error;
    if (!parseScript(text.content, script, error)) {
        std::fprintf(stderr, "lentcal %s: %s: %s\n", command, tovik::validUtf8(path).c_str(),
                     tovik::validUtf8(error).c_str());
        return false;
    }
    return true;
}

int runSession(const Script& script, const SessionRun& run) {
    Session session(run);
    return session.execute(script);
}

} // namespace cli
