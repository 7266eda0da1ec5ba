/*
 * Turns a display object into the strings a script can match it by. The list of names takes its
 * text part from the same lookup that answers for texts alone, so both agree on what an object
 * shows.
 */
#include "cli/drive_seen.h"

#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/text_field.h"

namespace cli::drive {

using platform::DisplayObject;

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

std::vector<std::string> namesOf(const DisplayObject* o) {
    std::vector<std::string> names;
    // An empty name is left out, whereas a button's label and picture and an image's file are
    // added as they are.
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

} // namespace cli::drive
