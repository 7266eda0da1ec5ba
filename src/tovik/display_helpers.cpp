/*
 * Applies the values computed in display_values to display objects, and supplies the screen and
 * device figures those computations need. Functions that take an object or group do nothing when
 * it is null. Screen figures are all read through screen(), which also answers when no runtime
 * exists. makeMask is the one function here that writes to disk, and it uses the caches root.
 */
#include "tovik/display_helpers.h"

#include "platform/device.h"
#include "platform/image.h"
#include "platform/runtime.h"
#include "platform/shapes.h"
#include "platform/snapshot.h"
#include "platform/text.h"
#include "tovik/files.h"

#include <cmath>

namespace tovik {

namespace {

platform::DisplayMetrics screen() {
    return platform::hasRuntime() ? platform::displayMetrics() : platform::DisplayMetrics{};
}

// Needs at least four components, which stringToColorTable provides for every text it accepts.
platform::Color colorOf(const std::vector<double>& c) {
    return {c[0], c[1], c[2], c[3]};
}

} // namespace

void anchor(platform::DisplayObject* object, const std::optional<std::string>& name) {
    if (!object) {
        return;
    }
    // The current anchor is passed along because names such as "Left" change one axis and keep the
    // other.
    Anchor a = anchorForReferencePoint(name, {object->anchorX(), object->anchorY()});
    object->setAnchor(a.x, a.y);
}

void anchorZero(platform::DisplayObject* object, const std::optional<std::string>& name) {
    if (!object) {
        return;
    }
    anchor(object, name);
    object->setPosition(0, 0);
}

platform::Group* addPosRect(platform::Group* group, bool visible, const std::string& color) {
    if (!group) {
        return group;
    }
    auto* marker = group->add<platform::Rect>(10, 10);
    marker->setAnchor(0, 0);
    marker->setPosition(0, 0);
    setFillColorFromString(marker, color);
    marker->setVisible(visible);
    return group;
}

std::optional<double> percentOfScreenWidth(const std::optional<std::string>& value, bool exact) {
    return applyPercent(value, screen().cw, exact);
}

std::optional<double> percentOfScreenHeight(const std::optional<std::string>& value, bool exact) {
    return applyPercent(value, screen().ch, exact);
}

void setFillColorFromString(platform::DisplayObject* object, const std::string& text) {
    auto color = stringToColorTable(text);
    if (!object || !color) {
        return;
    }
    object->setFillColor(colorOf(*color));
}

std::string makeMask(double width, double height, const std::string& folder) {
    const std::string name = maskFileName(width, height, folder);
    // The name carries the size, so an existing file is taken as the finished mask and not drawn
    // again.
    if (fileExists(name, BaseDirectory::caches)) {
        return name;
    }
    mkdirTree(folder, BaseDirectory::caches);
    const double f = scaleFactorForRetina();
    platform::Group frame;
    // At a factor of 2, a 100 x 50 mask gets a 200 x 100 white area and a 204 x 104 black one.
    auto* black =
        frame.add<platform::Rect>(width * f + 4, height * f + 4, platform::Color{0, 0, 0, 1});
    black->setPosition(0, 0);
    auto* white = frame.add<platform::Rect>(width * f, height * f, platform::Color{1, 1, 1, 1});
    white->setPosition(2, 2);
    if (auto path = platform::pathForFile(name, BaseDirectory::caches)) {
        platform::saveObjectImage(&frame, *path, 1);
    }
    return name;
}

platform::TweenHandle fadeIn(platform::DisplayObject* object, std::function<void()> onComplete,
                             double timeMs) {
    // Without an object no tween starts, and onComplete is not called.
    if (!object) {
        return 0;
    }
    if (!object->isVisible()) {
        // Alpha drops to 0 before the object is shown, so it does not flash at its old opacity.
        object->setAlpha(0);
        object->setVisible(true);
    }
    platform::Tween tween;
    tween.alpha = 1;
    tween.time = timeMs;
    tween.onComplete = std::move(onComplete);
    return platform::tweenTo(object, std::move(tween));
}

platform::TweenHandle fadeOut(platform::DisplayObject* object, std::function<void()> onComplete,
                              double timeMs) {
    if (!object) {
        return 0;
    }
    // A hidden object is made transparent before it is shown, so it does not appear just to fade
    // away. Nothing here hides the object afterwards: it stays visible at alpha 0.
    if (!object->isVisible()) {
        object->setAlpha(0);
        object->setVisible(true);
    }
    platform::Tween tween;
    tween.alpha = 0;
    tween.time = timeMs;
    tween.onComplete = std::move(onComplete);
    return platform::tweenTo(object, std::move(tween));
}

DeviceMetrics getDeviceMetrics() {
    const platform::DisplayMetrics m = screen();
    return deviceMetricsFor(platform::currentDevice().model, m.aw * m.scale, m.ah * m.scale);
}

int scaleFactorForRetina() {
    const platform::DisplayMetrics m = screen();
    // Rounded down to a whole factor: 640 device pixels across 320 content units give 2, and 480
    // give 1.
    return int(std::floor(m.aw * m.scale / m.cw));
}

void ScaleObjToSize(platform::DisplayObject* object, const std::optional<std::string>& width,
                    const std::optional<std::string>& height) {
    if (!object) {
        return;
    }
    const double w = object->width() * object->xScale();
    const double h = object->height() * object->yScale();
    // A zero width has no ratio to scale by, so the object is left as it is.
    if (w == 0) {
        return;
    }
    // The factor is relative to the scale already set. An object 100 wide at scale 2 measures 200;
    // "50%" asks for 100, so the factor is 0.5 and the new scale 1. Using one factor for both axes
    // keeps the proportions.
    const double factor = scaledWidth(w, h, width, height) / w;
    object->setScale(object->xScale() * factor, object->yScale() * factor);
}

} // namespace tovik
