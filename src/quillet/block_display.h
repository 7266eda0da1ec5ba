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

// What fitBlockToHeight added: the block's group, or the scroll view holding it (placed by
// its top-left corner) with the indicator icons it shows.
struct FittedBlock {
    platform::DisplayObject* object = nullptr;
    platform::ScrollView* view = nullptr;
    platform::DisplayObject* indicator = nullptr; // "over"
    platform::DisplayObject* upIndicator = nullptr;
    platform::DisplayObject* downIndicator = nullptr;
    double yAdjustment = 0; // the block's
};

// Adds the block to `parent`, inside a scroll view when it is taller than the visible height.
FittedBlock fitBlockToHeight(platform::Group& parent, const Block& block,
                             const FitOptions& options = {});

// The visible size fitBlockToHeight gives a block: multiples of 4.
double fitVisibleHeight(const FitOptions& options);
double fitVisibleWidth(const Block& block);

} // namespace quillet
