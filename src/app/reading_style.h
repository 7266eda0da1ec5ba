// How the day and info pages set their texts for the reader's settings: sizes at the chosen text
// scale, and in the dark theme a dark ground with light text in place of the light page's colours.
#pragma once

#include "app/reader_settings.h"
#include "platform/color.h"
#include "tovik/text_styles.h"

#include <vector>

namespace app {

class ReadingStyle {
  public:
    explicit ReadingStyle(const ReaderSettings& settings)
        : scale_(settings.textFactor()), dark_(settings.darkTheme) {}

    bool dark() const { return dark_; }
    // A text size of the light page at 100 %, at the reader's scale.
    double size(double base) const { return base * scale_; }
    // A text colour of the light page as the page shows it: grey and black become the body
    // colour on the dark ground, other colours a light shade of themselves that reads on it.
    platform::Color text(platform::Color light) const;
    // The colour of running text set in `light` on the light page.
    platform::Color body(platform::Color light) const;
    // The page's ground, or `light` (perhaps see-through) in the light theme.
    platform::Color ground(platform::Color light) const;
    // A rich-text colour option ({r, g, b, alpha}, components 0-1 and alpha as given).
    std::vector<double> bodyOption(const std::vector<double>& light) const;
    // The style sheet with every size and line height scaled and, in the dark theme, every colour
    // as text() gives it.
    tovik::TextStyles styles(const tovik::TextStyles& sheet) const;

  private:
    double scale_;
    bool dark_;
};

// WCAG contrast ratio of two opaque colours (1 to 21).
double contrastRatio(platform::Color a, platform::Color b);
// `colour` mixed with white, just enough to stand `minimum` against `ground`.
platform::Color lightShade(platform::Color colour, platform::Color ground, double minimum);

} // namespace app
