// The app's colours: the charity's purple, the calendar's week colours and the plain ones.
#pragma once

#include "platform/color.h"

#include <sstream>
#include <string>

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

// The info page's body text, a brick red.
constexpr platform::Color infoText{0.63, 0.224, 0.208, 1};
// The lines between the settings screen's rows.
constexpr platform::Color rowSeparator{0.85, 0.85, 0.85, 1};

// Week 0 (before Lent), weeks 1 to 6, and Holy Week.
constexpr platform::Color weekColours[8] = {lavender, teal,     nightBlue, green,
                                            purple,   lavender, teal,      purple};

// Text in the week colours takes darker shades of the same hues (the frame, fills and pictures
// keep the colours above): each reads at 4.5:1 or more on the darkest ground such text lies on,
// a grid cell's 30 % white over the background's hills. Night blue and purple read as they are.
constexpr platform::Color lavenderText{0.364, 0.316, 0.623, 1};
constexpr platform::Color tealText{0.125, 0.397, 0.391, 1};
constexpr platform::Color greenText{0.302, 0.388, 0.068, 1};
constexpr platform::Color weekTextColours[8] = {lavenderText, tealText,     nightBlue, greenText,
                                                purple,       lavenderText, tealText,  purple};

// The articles' body text: the lightest grey that reads at 4.5:1 on the day page's darkest
// ground (its backdrop, white at 50 %, over the background's hills).
constexpr platform::Color articleGrey{0.39, 0.39, 0.39, 1};

// A colour as the rich-text engine's options write it: "r,g,b,a" with r, g, b from 0 to 1 and a
// from 0 to 255.
inline std::string engineColour(platform::Color c) {
    std::ostringstream text;
    text << c.r << ',' << c.g << ',' << c.b << ',' << c.a * 255;
    return text.str();
}

// The colour of links in the articles and the info page.
inline std::string linkColour() {
    return engineColour(purple);
}

} // namespace app::palette
