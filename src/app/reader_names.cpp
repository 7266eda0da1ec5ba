/*
 * Builds the words a screen reader says for dates and for tappable pieces of text. Link naming
 * walks down the display tree to a tappable group, gathers the words of the texts below it in tree
 * order and sets them as its accessible name.
 */
#include "app/reader_names.h"

#include "app/strings.h"
#include "platform/accessibility.h"
#include "platform/text.h"

namespace app {

namespace {

// The words of the texts under an object, in the order of the tree, one space between pieces.
void collectWords(const platform::DisplayObject& o, std::string& out) {
    if (const auto* t = dynamic_cast<const platform::Text*>(&o)) {
        for (char c : t->text()) {
            const bool blank = c == ' ' || c == '\t' || c == '\n';
            // `out` is shared by the whole walk, so blanks also collapse across pieces: "Read "
            // followed by "\nmore" gives "Read more ".
            if (blank && (out.empty() || out.back() == ' ')) {
                continue;
            }
            out += blank ? ' ' : c;
        }
        if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
        return;
    }
    if (const auto* g = dynamic_cast<const platform::Group*>(&o)) {
        for (const auto& child : g->ownChildren()) {
            collectWords(*child, out);
        }
    }
}

} // namespace

std::string spokenDate(const Strings& s, const platform::LocalDate& date) {
    const std::string day = date.day == 1 ? s.text("firstOfMonth") : std::to_string(date.day);
    return s.entry("weekdays", date.weekday + 1) + " " + day + " " +
           s.entry("monthNames", date.month);
}

void nameLinkPieces(platform::DisplayObject& block) {
    auto* group = dynamic_cast<platform::Group*>(&block);
    if (!group) {
        return;
    }
    // A group that already has a role keeps it, but its children are still searched.
    if (group->hasTapListeners() && group->accessibleRole() == platform::AccessibleRole::none) {
        std::string words;
        collectWords(*group, words);
        while (!words.empty() && words.back() == ' ') {
            words.pop_back();
        }
        group->setAccessible(platform::AccessibleRole::link, words);
        // The name already holds the words below the group, so inner pieces get no link of their
        // own.
        return;
    }
    for (const auto& child : group->ownChildren()) {
        nameLinkPieces(*child);
    }
}

} // namespace app
