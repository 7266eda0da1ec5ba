// Measures the app's fonts with the platform layer's own text measuring and writes the font
// metrics and font variations files the rich-text engine reads.
//   build/tools/make_fontmetrics [RESOURCES_DIR]
#include "platform/files.h"
#include "platform/qt_internal.h"
#include "platform/text.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double sampledSize = 72;
constexpr const char* sampleText = "H"; // the capital whose box gives the cap height

const std::vector<std::string> fonts = {
    "Roboto-Regular.ttf", "Roboto-Light.ttf",      "Roboto-Medium.ttf",       "Roboto-Bold.ttf",
    "Roboto-Italic.ttf",  "Roboto-BoldItalic.ttf", "Roboto-MediumItalic.ttf", "Helvetica",
};

std::string number(double n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", n + 0.0); // no "-0"
    return buffer;
}

// sampledFontSize, characterWidth, characterHeight, ascender, descender, textWidth, textHeight,
// maxHorizontalAdvance, originX, originY, x1, y1, x2, y2 (y up from the baseline).
std::string metricsLine(const std::string& font) {
    const platform::FontMetrics m = platform::fontMetrics(font, sampledSize);
    // The same font object the layer measures and draws with, for the capital's ink box.
    const QFontMetricsF& qm = platform::qt::font(font, sampledSize).metrics;
    const QRectF box = qm.boundingRect(QChar(sampleText[0]));
    const double values[] = {sampledSize,
                             qm.averageCharWidth(),
                             m.ascent + m.descent,
                             m.ascent,
                             -m.descent,
                             platform::textWidth(font, sampledSize, sampleText),
                             m.height,
                             m.maxAdvance,
                             0,
                             0,
                             box.left(),
                             -box.bottom(),
                             box.right(),
                             -box.top()};
    std::string line = font + "=";
    for (size_t i = 0; i < std::size(values); ++i) {
        line += (i ? "," : "") + number(values[i]);
    }
    return line;
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    const std::string resources = argc > 1 ? argv[1] : LENTCAL_RESOURCES_DIR;
    platform::setBaseDirectory(platform::BaseDirectory::resources, resources);
    const std::string folder = resources + "/scripts/quillet/";
    platform::makeDirectories(folder);

    std::string metrics = "# Font metrics at " + number(sampledSize) +
                          ", measured by tools/make_fontmetrics.cpp; Helvetica resolves to " +
                          platform::resolvedFontFamily("Helvetica") + " here.\n";
    for (const auto& font : fonts) {
        metrics += metricsLine(font) + "\n";
    }
    const std::string variations = "# Bold and italic faces of each family, by family base name.\n"
                                   "Roboto-Bold=Roboto-Bold.ttf\n"
                                   "Roboto-Italic=Roboto-Italic.ttf\n"
                                   "Roboto-BoldItalic=Roboto-BoldItalic.ttf\n";
    if (!write(folder + "fontmetrics.txt", metrics) ||
        !write(folder + "fontvariations.txt", variations)) {
        std::fprintf(stderr, "make_fontmetrics: cannot write into %s\n", folder.c_str());
        return 1;
    }
    std::fputs(metrics.c_str(), stdout);
    return 0;
}
