// The app's colours: the charity's purple, the calendar's week colours and the plain ones.
#pragma once

#include "platform/color.h"

namespace app::palette {

constexpr platform::Color purple{0.494, 0.161, 0.537, 1};
constexpr platform::Color lavender{0.447, 0.388, 0.764, 1};
constexpr platform::Color teal{0.235, 0.749, 0.737, 1};
constexpr platform::Color nightBlue{0.251, 0.227, 0.376, 1};
constexpr platform::Color green{0.592, 0.761, 0.133, 1};
constexpr platform::Color paleOrange{1, 0.878, 0.713, 1};
constexpr platform::Color lightPink{0.949, 0.851, 0.949, 1};
constexpr platform::Color darkGrey{0.2, 0.2, 0.2, 1};
constexpr platform::Color white{1, 1, 1, 1};
constexpr platform::Color black{0, 0, 0, 1};

// The dark reading theme: the ground of the day and info pages and their body text.
constexpr platform::Color darkGround{0.086, 0.086, 0.086, 1}; // #161616
constexpr platform::Color darkBody{0.902, 0.902, 0.902, 1};   // #e6e6e6
// The least contrast a text colour keeps on the dark ground.
constexpr double darkTextContrast = 4.5;

// Week 0 (before Lent), weeks 1 to 6, and Holy Week.
constexpr platform::Color weekColours[8] = {lavender, teal,     nightBlue, green,
                                            purple,   lavender, teal,      purple};

} // namespace app::palette
