#include "quillet/block_display.h"

#include "platform/image.h"
#include "platform/log.h"
#include "platform/motion.h"
#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/text.h"
#include "quillet/engine_support.h"

#include <cmath>

namespace quillet {

namespace {

platform::Color toPlatform(const Color& c) {
    return platform::Color{c[0], c[1], c[2], c[3]};
}

void attachLink(platform::Group& piece, const std::shared_ptr<LinkInfo>& link,
                const LinkHandler& handler) {
    piece.addTapListener([link, handler](const platform::TapEvent&) {
        if (!handler) {
            platform::log("WARNING: quillet:attachLinkToObj says no handler set for this event.");
            return true;
        }
        handler(LinkEvent{link->id, link->attr});
        return true;
    });
    piece.addTouchListener([](const platform::TouchEvent&) { return true; });
}

void addNode(platform::Group& parent, const LayoutNode& node, const LinkHandler& handler) {
    switch (node.kind) {
    case NodeKind::group: {
        double ox, oy;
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
        auto* text =
            parent.add<platform::Text>(node.text, node.font, node.size, toPlatform(node.color));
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
        auto* image = parent.add<platform::Image>(path ? *path : node.src, node.width, node.height);
        image->setPosition(node.x, node.y);
        return;
    }
    }
}

double roundUpTo4(double value) {
    return std::ceil(value / 4) * 4;
}

void showIndicator(platform::Group& view, const std::string& file, double x, double y,
                   double anchorY, double scale, const FitOptions& options) {
    if (file.empty()) {
        return;
    }
    auto* icon = view.add<platform::Image>(file);
    icon->setAnchor(0.5, anchorY);
    icon->setScale(scale, scale);
    icon->setPosition(x, y);
    if (!platform::hasRuntime()) {
        return;
    }
    icon->setAlpha(0);
    platform::Tween fadeIn;
    fadeIn.alpha = 1;
    fadeIn.time = options.pageItemsFadeInOpeningTime;
    platform::WeakRef<platform::Image> weak(icon);
    const double wait = options.pageItemsPrefadeOnOpeningTime;
    fadeIn.onComplete = [weak, wait] {
        platform::performWithDelay(wait, [weak] {
            if (auto* image = weak.get()) {
                platform::Tween fadeOut;
                fadeOut.alpha = 0;
                platform::tweenTo(image, fadeOut);
            }
        });
    };
    platform::tweenTo(icon, fadeIn);
}

void addIndicators(platform::ScrollView& view, double width, double height, const FitOptions& o) {
    if (!o.scrollingFieldIndicatorActive) {
        return;
    }
    if (o.scrollingFieldIndicatorLocation == "over") {
        double w = 0, h = 0;
        platform::imageNaturalSize(o.scrollingFieldIndicatorIconOver, w, h);
        const double smaller = std::min(w, h);
        const double scale = smaller > 0 ? (std::min(width, height) - 10) / smaller : 1;
        showIndicator(view, o.scrollingFieldIndicatorIconOver, width / 2, 0, 0, scale, o);
        return;
    }
    if (o.scrollingFieldIndicatorLocation != "bottom") {
        showIndicator(view, o.scrollingFieldIndicatorIconUp, width / 2, 10, 0, 1, o);
    }
    showIndicator(view, o.scrollingFieldIndicatorIconDown, width / 2, height - 10, 1, 1, o);
}

} // namespace

platform::Group* addBlockDisplay(platform::Group& parent, const Block& block) {
    auto* group = parent.add<platform::Group>();
    for (const auto& child : block.layout->children) {
        addNode(*group, *child, block.handler);
    }
    group->positionBy(platform::RefPoint::topLeft);
    group->setPosition(0, 0);
    return group;
}

double fitVisibleHeight(const FitOptions& options) {
    const double screenHeight = screenContentHeight();
    double height = screenHeight;
    if (options.maxVisibleHeight) {
        height = applyPercent(options.maxVisibleHeight->text, screenHeight).value_or(screenHeight);
    }
    return roundUpTo4(height);
}

double fitVisibleWidth(const Block& block) {
    return roundUpTo4(block.width);
}

platform::DisplayObject* fitBlockToHeight(platform::Group& parent, const Block& block,
                                          const FitOptions& options) {
    const double height = fitVisibleHeight(options);
    const double width = fitVisibleWidth(block);
    if (block.height <= height) {
        return addBlockDisplay(parent, block);
    }
    platform::ScrollViewOptions viewOptions;
    viewOptions.width = width;
    viewOptions.height = height;
    if (!options.hideBackground) {
        viewOptions.background = toPlatform(options.backgroundColor.value_or(Color{1, 1, 1, 1}));
    }
    platform::ScrollView* handOver = options.parentTouchObject;
    viewOptions.listener = [handOver](const platform::TouchEvent& event) {
        if (handOver && event.phase == platform::TouchPhase::moved &&
            std::fabs(event.x - event.xStart) > 10) {
            handOver->takeFocus(event);
        }
        return true;
    };
    auto* view = parent.add<platform::ScrollView>(viewOptions);
    platform::Group* content = addBlockDisplay(*view, block);
    auto* backdrop =
        content->add<platform::Rect>(block.width, block.height, platform::Color{1, 1, 1, 0});
    backdrop->setPosition(block.left, block.top);
    backdrop->setHitTestable(true);
    content->insert(0, backdrop);
    addIndicators(*view, width, height, options);
    return view;
}

} // namespace quillet
