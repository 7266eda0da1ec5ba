// The app's one log sink: every log line goes to the console and, while captured, to a list.
//
// The app's own lines read "LEVEL: where: what": LEVEL is ERROR when something failed and a
// default stands in, WARNING when input was odd and the app carried on; `where` is the function
// or module ("ERROR: gotoScene: no scene named x"). Lines that only tell what happened leave the
// level out ("Simulator: saved data cleared in DIR"). Lines whose text others read keep it as
// it is: the push client's log, the engine's warnings, and the lines of the saved data, sharing
// and back key that sessions expect.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Prints one line (no trailing newline needed) to standard error and records it while captured.
void log(const std::string& line);

// Records every log line from construction to destruction; tests read lines().
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    friend void log(const std::string& line);
    std::vector<std::string> lines_;
    LogCapture* previous_ = nullptr;
};

// When false, lines are recorded but not printed (quiet tools and tests).
void setLogEcho(bool echo);

} // namespace platform
