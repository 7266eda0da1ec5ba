// Colours of the display: red, green, blue and alpha fractions from 0 to 1.
#pragma once

namespace platform {

struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
    // Components above 1 count as 1, below 0 as 0.
    Color clamped() const;
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

} // namespace platform
