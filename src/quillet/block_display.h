// The display objects of a laid-out block, and the scroll view that fits a tall block.
#pragma once

#include "quillet/quillet.h"

#include <optional>
#include <string>

namespace platform {
class DisplayObject;
class Group;
class ScrollView;
} // namespace platform

namespace quillet {

// Adds the block to `parent` as a group placed by the top-left corner of its bounds; link pieces
// call the block's handler when tapped.
platform::Group* addBlockDisplay(platform::Group& parent, const Block& block);

struct FitOptions {
    std::optional<SizeValue> maxVisibleHeight; // the content height; "P%" of it
    bool hideBackground = false;
    std::optional<Color> backgroundColor; // white
    platform::ScrollView* parentTouchObject = nullptr;
    bool scrollingFieldIndicatorActive = false;
    std::string scrollingFieldIndicatorLocation; // "over", "bottom" or both ends
    std::string scrollingFieldIndicatorIconOver, scrollingFieldIndicatorIconUp,
        scrollingFieldIndicatorIconDown;
    double pageItemsFadeInOpeningTime = 500;
    double pageItemsPrefadeOnOpeningTime = 1000;
};

// Adds the block to `parent`, inside a scroll view when it is taller than the visible height;
// returns what was added (the block's group or the scroll view).
platform::DisplayObject* fitBlockToHeight(platform::Group& parent, const Block& block,
                                          const FitOptions& options = {});

// The visible size fitBlockToHeight gives a block: multiples of 4.
double fitVisibleHeight(const FitOptions& options);
double fitVisibleWidth(const Block& block);

} // namespace quillet
