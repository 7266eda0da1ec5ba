// Actions: the clock, touches, keys, typing, alert buttons, restarts and pictures of the frame.
#include "cli/drive_commands.h"
#include "cli/drive_seen.h"
#include "cli/drive_session.h"
#include "cli/drive_words.h"
#include "platform/accessibility.h"
#include "platform/files.h"
#include "platform/system_ui.h"
#include "tovik/utf8.h"

namespace cli::drive {

// Moves the session's virtual clock by a number of milliseconds.
Failure wait(Driver& d, const ScriptLine& line) {
    d.host().advance(number(line.args[0]));
    return std::nullopt;
}

Failure settle(Driver& d, const ScriptLine&) {
    d.host().settle(10000);
    return std::nullopt;
}

Failure tap(Driver& d, const ScriptLine& line) {
    d.host().tap(number(line.args[0]), number(line.args[1]));
    return std::nullopt;
}

// The first four numbers are required. The last two fall back to 200 and 10, and since they are
// told apart by position, giving the sixth means giving the fifth as well.
Failure drag(Driver& d, const ScriptLine& line) {
    const auto& a = line.args;
    d.host().drag(number(a[0]), number(a[1]), number(a[2]), number(a[3]),
                  a.size() > 4 ? number(a[4]) : 200, a.size() > 5 ? int(number(a[5])) : 10);
    return std::nullopt;
}

Failure touch(Driver& d, const ScriptLine& line) {
    const auto& a = line.args;
    // Any word other than "began" or "moved" becomes ended, so this relies on checkTouch having
    // refused unknown words.
    const platform::TouchPhase phase = a[0] == "began"   ? platform::TouchPhase::began
                                       : a[0] == "moved" ? platform::TouchPhase::moved
                                                         : platform::TouchPhase::ended;
    d.host().touch(phase, number(a[1]), number(a[2]));
    return std::nullopt;
}

// The numbers stand behind a word, so the count of leading numbers in Arity cannot cover them and
// they are tested here.
std::string checkTouch(const ScriptLine& line) {
    const auto& a = line.args;
    const bool phase = a[0] == "began" || a[0] == "moved" || a[0] == "ended";
    return phase && isNumber(a[1]) && isNumber(a[2]) ? "" : "touch began|moved|ended X Y";
}

// Takes the whole rest of the line as the name, spaces included, and taps the first match. An
// object can have several names, and any of them will do.
Failure tapName(Driver& d, const ScriptLine& line) {
    const std::string& name = line.rest;
    const platform::DisplayMetrics& m = d.host().runtime().metrics();
    // In the order of the display tree, as a dump lists them.
    for (const Seen& seen : seenObjects(d.host().runtime().stage(), {0, 0, m.cw, m.ch, false})) {
        // An untouchable object of the same name is passed over, so a plain label does not hide
        // the control after it.
        if (!seen.touchable) {
            continue;
        }
        for (const std::string& n : namesOf(seen.object)) {
            if (n == name) {
                const platform::Bounds& b = seen.bounds;
                // Taps the middle of the seen bounds: x from 20 to 60 and y from 100 to 140 give
                // 40, 120.
                d.host().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                return std::nullopt;
            }
        }
    }
    return "no visible, touchable object named " + quoted(name);
}

// Presses the object itself and not a point on the screen, unlike tapName. The first match
// decides: if it cannot be brought into view, no later control of that name is tried.
Failure pressAccessible(Driver& d, const ScriptLine& line) {
    const std::string& name = line.rest;
    // The first control of that name in reading order (a text of the same name is only read).
    for (const platform::ReaderElement& e : platform::readerElements(d.host().runtime().stage())) {
        if (e.name == name && e.pressable) {
            return d.host().press(e.object)
                       ? std::nullopt
                       : Failure("the control " + quoted(name) + " cannot be brought into view");
        }
    }
    return "nothing a reader reads is a control named " + quoted(name);
}

Failure key(Driver& d, const ScriptLine& line) {
    d.host().key(line.args[0]);
    return std::nullopt;
}

// Without a focused field the line fails at once, so a missed tap shows up here and not in a later
// expectation.
Failure type(Driver& d, const ScriptLine& line) {
    if (!d.host().runtime().keyboardFocus()) {
        return std::string("no text field has the keyboard focus");
    }
    d.host().typeText(unescaped(line.rest, true));
    return std::nullopt;
}

// Answers the last alert in the list, so with several open they are closed from the back, one line
// each.
Failure alertButton(Driver& d, const ScriptLine& line) {
    const auto open = platform::openAlerts();
    if (open.empty()) {
        return std::string("no open alert");
    }
    if (!platform::answerAlert(open.back().id, int(number(line.args[0])))) {
        return "the alert " + quoted(open.back().title) + " has no button " + line.args[0];
    }
    // Runs one frame so that the app can act on the answer before the next line looks at it.
    d.host().advance(platform::frameMs);
    return std::nullopt;
}

Failure shot(Driver& d, const ScriptLine& line) {
    const std::string path = d.inShots(line.args[0]);
    // Failure is spelled out because nullopt and a plain string have no common type for the
    // conditional.
    return d.host().renderPng(path) ? std::nullopt : Failure("cannot write " + path);
}

// Writes the display tree as JSON indented by two, in the same folder as the shots.
Failure dump(Driver& d, const ScriptLine& line) {
    const std::string path = d.inShots(line.args[0]);
    if (!platform::writeWholeFile(path, tovik::dumpJson(d.host().tree(), 2) + "\n")) {
        return "cannot write " + path;
    }
    return std::nullopt;
}

Failure deliverReminder(Driver& d, const ScriptLine&) {
    return d.host().deliverNextReminder() ? std::nullopt
                                          : Failure("no local reminder is scheduled");
}

Failure restart(Driver& d, const ScriptLine&) {
    // The current metrics are passed on, so the app comes back on the same display. Advancing by 0
    // then gives the host a turn without moving the clock.
    d.host().runtime().requestRestart(d.host().runtime().metrics());
    d.host().advance(0);
    return std::nullopt;
}

} // namespace cli::drive
