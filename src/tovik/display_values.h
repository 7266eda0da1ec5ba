// Values the display helpers compute: percentages, colour texts, reference points, mask names,
// device metrics. Nothing here touches a display object.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik {

// ‘50%’ of total (rounded to a whole number unless exact, when total > 1); a number text is
// that number; no value gives the total; nothing when neither is given or the text is no number.
std::optional<double> applyPercent(const std::optional<std::string>& value,
                                   std::optional<double> total, bool exact = false);
std::optional<double> applyPercent(double value, std::optional<double> total, bool exact = false);
// True when the text ends in a digit directly followed by "%".
bool isPercent(const std::optional<std::string>& value);

// "topleft" -> "TopLeft": the lower-case words top, bottom, left, right and center capitalised.
std::optional<std::string> fixCapsForReferencePoint(const std::optional<std::string>& name);

struct Anchor {
    double x = 0.5;
    double y = 0.5;
};
// The anchor a reference point name gives an object whose anchor is `current` ("Left" keeps y).
Anchor anchorForReferencePoint(const std::optional<std::string>& name, Anchor current);

// "r,g,b[,a]" on the 0..255 scale, or on 0..1 when unitScale is set or r+g+b is in (0, 3].
// Alpha may be a number, a percentage, "opaque" or "transparent". At least four values (a missing
// or unreadable component is the scale's maximum); with divide the first four are divided by
// 255. Nothing for a blank text.
std::optional<std::vector<double>> stringToColorTable(const std::string& text, bool divide = false,
                                                      bool unitScale = false);

// "FOLDER/mask-W-H.jpg", relative to the caches root.
std::string maskFileName(double width, double height, const std::string& folder = "_masks");

struct DeviceMetrics {
    std::string model;
    double inchesDiagonal = 4;
    double pixelWidth = 0;
    double pixelHeight = 0;
    double ppi = 0;
};
// The record for a model and its full screen size in device pixels.
DeviceMetrics deviceMetricsFor(const std::string& model, double pixelWidth, double pixelHeight);

// The width an object of on-screen size w x h is scaled to by ScaleObjToSize.
double scaledWidth(double w, double h, const std::optional<std::string>& width,
                   const std::optional<std::string>& height);

} // namespace tovik
