// Display helpers of the utility library: anchors by name, screen percentages, colour texts on
// objects, scroll-area masks, fades, images with a size list and a placeholder, device metrics.
#pragma once

#include "platform/color.h"
#include "platform/display_object.h"
#include "platform/files.h"
#include "platform/motion.h"
#include "tovik/display_values.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tovik {

// Sets the object's anchor from a reference point name ("TopLeft", "Left", ...); no object, no-op.
void anchor(platform::DisplayObject* object, const std::optional<std::string>& name);
// anchor, then moves the object to (0, 0) in its parent.
void anchorZero(platform::DisplayObject* object, const std::optional<std::string>& name);
// A 10 x 10 marker at the group's origin, shown only when visible is true; returns the group.
platform::Group* addPosRect(platform::Group* group, bool visible,
                            const std::string& color = "250,0,0,100");

// applyPercent against the content area's width or height.
std::optional<double> percentOfScreenWidth(const std::optional<std::string>& value,
                                           bool exact = false);
std::optional<double> percentOfScreenHeight(const std::optional<std::string>& value,
                                            bool exact = false);

// Sets the object's fill colour to the components of a colour text, as they come.
void setFillColorFromString(platform::DisplayObject* object, const std::string& text);

// The caches-relative name of a mask picture: a white width x height area (device pixels) in a
// black frame 2 pixels wide, drawn once per size.
std::string makeMask(double width, double height, const std::string& folder = "_masks");

// Tweens the object to full opacity (showing it at 0 first if hidden) or to full transparency.
platform::TweenHandle fadeIn(platform::DisplayObject* object,
                             std::function<void()> onComplete = nullptr, double timeMs = 500);
platform::TweenHandle fadeOut(platform::DisplayObject* object,
                              std::function<void()> onComplete = nullptr, double timeMs = 500);

struct LoadedImage {
    platform::DisplayObject* object = nullptr; // the image, or the placeholder group
    int count = 1;
};
// An image centred on (0, 0) in `parent`; for a missing file, a placeholder group saying so.
// A name starting with "*" has every "*" replaced by `wildcard`, and is looked up in the
// resources when the replacement starts with "_user", in the caches otherwise.
LoadedImage loadImageFile(platform::Group& parent, const std::string& name,
                          const std::string& wildcard = "_user",
                          std::optional<platform::BaseDirectory> root = std::nullopt);

struct ImageSize {
    double width = 0;
    double height = 0;
};
// The image's natural size in content units, from the size list, or measured and added to it
// (and the list saved to "images_info.json" in the caches).
ImageSize getImageSize(const std::string& name,
                       platform::BaseDirectory root = platform::BaseDirectory::resources);
// Whether a picture is shown at the size the size list gives (getImageSize): it has a variant
// for the device's scale ("name@2x.png" at 2x), or the scale is not known.
bool sizedFromList(const std::string& name,
                   platform::BaseDirectory root = platform::BaseDirectory::resources);
// The in-memory size list: read on first use, and again when the caches or resources folder in
// use is another than the one it was read from.
const nlohmann::json& imageInfoList();

// The device's model, screen diagonal, full pixel size and pixels per inch.
DeviceMetrics getDeviceMetrics();
// Whole device pixels per content unit across the full screen width.
int scaleFactorForRetina();

// Scales the object uniformly so its on-screen width becomes the one asked for (see
// scaledWidth): a width, a height, or percentages of the current width.
void ScaleObjToSize(platform::DisplayObject* object, const std::optional<std::string>& width,
                    const std::optional<std::string>& height);

} // namespace tovik
