#include "app/device_identifier.h"

#include "app/replace_file.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/log.h"
#include "tovik/text.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

constexpr size_t identifierLength = 32;

bool isIdentifier(const std::string& text) {
    return text.size() == identifierLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

} // namespace

std::string deviceIdentifier() {
    const auto path = platform::pathForFile(deviceIdFileName, platform::BaseDirectory::documents);
    if (path) {
        const platform::FileContent file = platform::readWholeFile(*path);
        const std::string saved = tovik::trim(file.content);
        if (file.ok && isIdentifier(saved)) {
            return saved;
        }
        if (file.ok) {
            platform::log("WARNING: deviceIdentifier: " + std::string(deviceIdFileName) +
                          " holds no identifier, making a new one.");
        }
    }
    const std::string made = platform::randomIdentifier();
    std::string error = "no documents folder";
    // A first start's file is made without waiting for the disk: it replaces nothing, and one
    // lost to a power cut is made anew at the next start, as on a first start.
    const bool first = path && !platform::fileExists(*path);
    if (!path ||
        !(first ? makeFileUnsynced(*path, made, error) : replaceFileContent(*path, made, error))) {
        platform::log("WARNING: deviceIdentifier: cannot keep the identifier (" + error +
                      "), using one for this run only.");
    }
    return made;
}

} // namespace app
