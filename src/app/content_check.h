// Checks the shipped content: every day's record, article, photo and share fields in both
// languages, as the day screens and the shares will read them.
#pragma once

#include <string>
#include <vector>

namespace app {

struct ContentReport {
    std::vector<std::string> problems; // "day 12 (en): photo 'x.jpg' not found"
    int daysChecked = 0;               // day pages looked at, both languages together
    bool ok() const { return problems.empty(); }
};

// Checks the content under the resources folder in force (platform::BaseDirectory::resources).
ContentReport checkContent();

} // namespace app
