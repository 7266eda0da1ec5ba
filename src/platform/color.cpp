/*
 * Limits colour components, alpha included: {1.2, 0.5, -0.1, 1} becomes {1, 0.5, 0, 1}.
 */
#include "platform/color.h"

#include <algorithm>

namespace platform {

Color Color::clamped() const {
    auto c = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {c(r), c(g), c(b), c(a)};
}

} // namespace platform
