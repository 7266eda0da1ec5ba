/*
 * Turns a laid-out Block into display objects and puts it in a scroll view when it is too tall.
 * addNode walks the layout tree, makes one object for each node and gives groups with a link their
 * tap handling. fitBlockToHeight chooses between the plain group from addBlockDisplay and a view
 * that holds the same group over a transparent backdrop, with optional indicator icons. The
 * block's layout must not be null, because it is read without a check.
 */
#include "quillet/block_display.h"

#include "platform/image.h"
#include "platform/log.h"
#include "platform/motion.h"
#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/text.h"
#include "quillet/engine_support.h"
#include "tovik/display_helpers.h"

#include <cmath>
#include <cstdint>

namespace quillet {

namespace {

// The four components are passed on as they stand, with no change of scale.
platform::Color toPlatform(const Color& c) {
    return platform::Color{c[0], c[1], c[2], c[3]};
}

void attachLink(platform::Group& piece, const std::shared_ptr<LinkInfo>& link,
                const LinkHandler& handler) {
    platform::Group* target = &piece;
    // The listener shares ownership of the link, so its data stays alive after the Block is gone.
    // The group is held as a bare pointer, since the listener is registered on that same group.
    piece.addTapListener([link, handler, target](const platform::TapEvent&) {
        if (!handler) {
            platform::log("WARNING: quillet:attachLinkToObj says no handler set for this event.");
            return true;
        }
        handler(LinkEvent{link->id, link->attr, target});
        return true;
    });
    piece.addTouchListener([](const platform::TouchEvent&) { return true; });
    // The pieces of a link on its lines answer as one: their touch areas are not split.
    piece.setTouchGroup(reinterpret_cast<std::uintptr_t>(link.get()));
}

void addNode(platform::Group& parent, const LayoutNode& node, const LinkHandler& handler) {
    switch (node.kind) {
    case NodeKind::group: {
        double ox, oy;
        // Child positions are relative to their group, so placing the group moves everything below
        // it.
        node.originInParent(ox, oy);
        auto* group = parent.add<platform::Group>();
        group->setPosition(ox, oy);
        for (const auto& child : node.children) {
            addNode(*group, *child, handler);
        }
        if (node.link) {
            attachLink(*group, node.link, handler);
        }
        return;
    }
    case NodeKind::text: {
        // The layout measured the text (or replayed its measured width): carried over.
        auto* text = parent.add<platform::Text>(node.text, node.font, node.size,
                                                toPlatform(node.color), node.width);
        // The node's x and y name the left end of the text's bottom edge.
        text->setAnchor(0, 1);
        text->setPosition(node.x, node.y);
        return;
    }
    case NodeKind::rect: {
        auto* rect = parent.add<platform::Rect>(node.width, node.height, toPlatform(node.color));
        rect->setAnchor(0, node.bottomAnchored ? 1 : 0);
        rect->setPosition(node.x, node.y);
        rect->setVisible(node.visible);
        return;
    }
    case NodeKind::image: {
        auto path = platform::pathForFile(node.src, node.root);
        // When the file is not found, the source name itself is handed on as the path.
        auto* image = parent.add<platform::Image>(path ? *path : node.src, node.width, node.height);
        image->setPosition(node.x, node.y);
        return;
    }
    }
}

// 301 becomes 304, while 300 stays as it is.
double roundUpTo4(double value) {
    return std::ceil(value / 4) * 4;
}

// An indicator icon at (x, y) by the reference point (0.5, anchorY), fading in, then out.
platform::DisplayObject* showIndicator(platform::Group& view, const std::string& file, double x,
                                       double y, double anchorY, const FitOptions& options,
                                       double fitTo = 0) {
    // No file name and a failed load both give null, which leaves that indicator unset in the
    // FittedBlock.
    if (file.empty()) {
        return nullptr;
    }
    platform::DisplayObject* icon = tovik::loadImageFile(view, file).object;
    if (!icon) {
        return nullptr;
    }
    // The smaller side is brought to fitTo and the longer one follows: a 40 by 20 icon with fitTo
    // 50 is scaled by 2.5 to 100 by 50. An icon without size keeps scale 1, which avoids a
    // division by zero.
    if (fitTo > 0) {
        const double smaller = std::min(icon->width(), icon->height());
        const double scale = smaller > 0 ? fitTo / smaller : 1;
        icon->setScale(scale, scale);
    }
    icon->setAnchor(0.5, anchorY);
    icon->setPosition(x, y);
    // Without a runtime the icon is left fully visible, and no fade or delay is started.
    if (!platform::hasRuntime()) {
        return icon;
    }
    icon->setAlpha(0);
    // The fade out runs later, when the icon may already be removed, so the callbacks hold a weak
    // reference. With the default options a fade in of 500 is followed by a wait of 1000 before
    // the fade out.
    platform::WeakRef<platform::DisplayObject> weak(icon);
    const double wait = options.pageItemsPrefadeOnOpeningTime;
    tovik::fadeIn(
        icon,
        [weak, wait] { platform::performWithDelay(wait, [weak] { tovik::fadeOut(weak.get()); }); },
        options.pageItemsFadeInOpeningTime);
    return icon;
}

void addIndicators(FittedBlock& fitted, double width, double height, const FitOptions& o) {
    if (!o.scrollingFieldIndicatorActive) {
        return;
    }
    // fitted.view must be set before the call.
    platform::ScrollView& view = *fitted.view;
    if (o.scrollingFieldIndicatorLocation == "over") {
        // One icon at the middle of the top edge, its smaller side 10 less than the view's: a view
        // of 300 by 200 gives 190.
        fitted.indicator = showIndicator(view, o.scrollingFieldIndicatorIconOver, width / 2, 0, 0,
                                         o, std::min(width, height) - 10);
        return;
    }
    // Any other location, an empty one included, shows both the up and the down icon.
    if (o.scrollingFieldIndicatorLocation != "bottom") {
        fitted.upIndicator =
            showIndicator(view, o.scrollingFieldIndicatorIconUp, width / 2, 10, 0, o);
    }
    fitted.downIndicator =
        showIndicator(view, o.scrollingFieldIndicatorIconDown, width / 2, height - 10, 1, o);
}

} // namespace

platform::Group* addBlockDisplay(platform::Group& parent, const Block& block) {
    auto* group = parent.add<platform::Group>();
    // The layout's root gets no object of its own; its children go straight into the new group.
    for (const auto& child : block.layout->children) {
        addNode(*group, *child, block.handler);
    }
    // Done after the children are added, because the top-left corner comes from their common
    // bounds.
    group->positionBy(platform::RefPoint::topLeft);
    group->setPosition(0, 0);
    return group;
}

double fitVisibleHeight(const FitOptions& options) {
    const double screenHeight = screenContentHeight();
    double height = screenHeight;
    if (options.maxVisibleHeight) {
        // On a screen 500 high, "50%" gives 250, which is then rounded up to 252. A value that
        // cannot be read gives the screen height.
        height = applyPercent(options.maxVisibleHeight->text, screenHeight).value_or(screenHeight);
    }
    return roundUpTo4(height);
}

double fitVisibleWidth(const Block& block) {
    return roundUpTo4(block.width);
}

FittedBlock fitBlockToHeight(platform::Group& parent, const Block& block,
                             const FitOptions& options) {
    FittedBlock fitted;
    fitted.yAdjustment = block.yAdjustment.value_or(0);
    const double height = fitVisibleHeight(options);
    const double width = fitVisibleWidth(block);
    // Compared with the rounded height, so a block 251 high still fits a limit of 250 without
    // scrolling.
    if (block.height <= height) {
        fitted.object = addBlockDisplay(parent, block);
        return fitted;
    }
    platform::ScrollViewOptions viewOptions;
    viewOptions.width = width;
    viewOptions.height = height;
    if (!options.hideBackground) {
        viewOptions.background = toPlatform(options.backgroundColor.value_or(Color{1, 1, 1, 1}));
    }
    // The listener copies this pointer and uses it on later touches, so the parent view has to
    // outlive the new one.
    platform::ScrollView* handOver = options.parentTouchObject;
    viewOptions.listener = [handOver](const platform::TouchEvent& event) {
        // Only sideways movement counts: from a start at x 100, a move to 111 hands the touch to
        // the parent view and one to 110 does not.
        if (handOver && event.phase == platform::TouchPhase::moved &&
            std::fabs(event.x - event.xStart) > 10) {
            handOver->takeFocus(event);
        }
        return true;
    };
    auto* view = parent.add<platform::ScrollView>(viewOptions);
    // The view clips its content to its own rectangle, as the mask picture of that size does.
    platform::Group* content = addBlockDisplay(*view, block);
    // A transparent rectangle over the block's whole bounds lets touches in the gaps between
    // pieces reach the content. It is made hit-testable explicitly because its alpha is 0.
    auto* backdrop =
        content->add<platform::Rect>(block.width, block.height, platform::Color{1, 1, 1, 0});
    backdrop->setPosition(block.left, block.top);
    backdrop->setHitTestable(true);
    // Moved to the first place among the children, so that it lies behind the text and does not
    // cover the link pieces.
    content->insert(0, backdrop);
    fitted.object = view;
    fitted.view = view;
    addIndicators(fitted, width, height, options);
    return fitted;
}

} // namespace quillet
