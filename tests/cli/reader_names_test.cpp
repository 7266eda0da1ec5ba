// What screen readers are given on every screen the gallery shows, on every device profile in both
// languages: every touchable object has a role and a name, and the names follow the language.
#include "cli/command_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

struct Count {
    int checked = 0;
    int gestureLayers = 0;
};

// Scroll areas take drags to scroll what they hold; they are containers, not controls.
bool isControlCandidate(const json& node) {
    return node.value("touchable", false) && node.value("type", "") != "scrollView";
}

void checkTouchables(const json& node, const std::string& screen, Count& count) {
    if (isControlCandidate(node)) {
        ++count.checked;
        const std::string what = screen + ": " + node.value("type", "") + " " +
                                 node.value("key", std::string("(no key)"));
        if (node.value("hiddenFromReaders", false)) {
            // Only a surface that shows nothing may keep its touches from readers.
            ++count.gestureLayers;
            EXPECT_EQ(node.value("alpha", 1.0), 0.0) << what << " is shown but hidden from readers";
        } else {
            EXPECT_FALSE(node.value("role", "").empty()) << what << " has no role";
            EXPECT_FALSE(node.value("name", "").empty()) << what << " has no name";
        }
    }
    for (const json& child : node.value("children", json::array())) {
        checkTouchables(child, screen, count);
    }
}

void namesByKey(const json& node, std::map<std::string, std::string>& out) {
    if (isControlCandidate(node) && node.contains("key") && node.contains("name")) {
        out.emplace(node["key"].get<std::string>(), node["name"].get<std::string>());
    }
    for (const json& child : node.value("children", json::array())) {
        namesByKey(child, out);
    }
}

} // namespace

TEST(ReaderNames, EveryTouchableObjectOfEveryGalleryScreenHasARoleAndANameInItsLanguage) {
    const EveryDeviceGallery gallery;
    ASSERT_TRUE(gallery.ok()) << "the gallery of every device was not rendered in "
                              << gallery.dir();
    const fs::path& dir = gallery.dir();

    Count count;
    int screens = 0;
    int pairs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const json tree = readJson(entry.path());
        ASSERT_FALSE(tree.is_discarded()) << entry.path();
        ++screens;
        const std::string screen = entry.path().stem().string();
        checkTouchables(tree, screen, count);

        // The same screen in English: what the two share by key is named differently.
        const auto fr = screen.find("-fr-");
        if (fr == std::string::npos) {
            continue;
        }
        const fs::path english =
            dir / (screen.substr(0, fr) + "-en-" + screen.substr(fr + 4) + ".json");
        std::map<std::string, std::string> french, other;
        namesByKey(tree, french);
        namesByKey(readJson(english), other);
        for (const auto& [key, name] : french) {
            auto it = other.find(key);
            if (it != other.end()) {
                ++pairs;
                EXPECT_NE(name, it->second) << screen << ": " << key << " reads the same in both";
            }
        }
    }
    // Six devices, both languages, 28 screens each.
    EXPECT_EQ(screens, 6 * 2 * 28);
    EXPECT_GT(count.checked, 0);
    EXPECT_GT(pairs, 0);
    std::printf("reader names: %d touchable objects checked on %d screens (%d gesture layers "
                "hidden from readers), %d French and English names compared\n",
                count.checked, screens, count.gestureLayers, pairs);
}
