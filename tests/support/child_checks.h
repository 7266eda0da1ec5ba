// Checks made in a child process (one that lowers process-wide limits, dies on purpose or must
// load a module for the first time): each condition that does not hold is named, and the names
// reach the test's failure message instead of a bare exit code.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

class ChildChecks {
  public:
    // Records `what` when `holds` is false.
    void operator()(bool holds, const std::string& what) {
        if (!holds) {
            failures_.push_back(what);
        }
    }
    const std::vector<std::string>& failures() const { return failures_; }
    // Ends the child: exit code 0 when every check held; otherwise each failed one is written to
    // standard error (which a death test shows) and the code is 1.
    [[noreturn]] void exit() const {
        for (const std::string& what : failures_) {
            std::fprintf(stderr, "failed in the child: %s\n", what.c_str());
        }
        std::fflush(stderr);
        std::exit(failures_.empty() ? 0 : 1);
    }

  private:
    std::vector<std::string> failures_;
};

struct ChildOutcome {
    int status = -1;                   // the exit code, or 128 + the signal that ended it
    std::vector<std::string> failures; // the checks that did not hold, in order
};

// Runs `body(checks)` in a forked child and returns how it ended with the failed checks' names.
template <class Body> ChildOutcome inChild(Body body) {
    std::fflush(nullptr);
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        ChildChecks checks;
        const int code = body(checks);
        std::string said;
        for (const std::string& what : checks.failures()) {
            said += what + '\n';
        }
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(channel[1], said.data() + done, said.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        ::_exit(code != 0 ? code : checks.failures().empty() ? 0 : 1);
    }
    ::close(channel[1]);
    std::string heard;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        heard.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    ChildOutcome outcome;
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    for (std::size_t start = 0, end; (end = heard.find('\n', start)) != std::string::npos;
         start = end + 1) {
        outcome.failures.push_back(heard.substr(start, end - start));
    }
    return outcome;
}

} // namespace testing_support
