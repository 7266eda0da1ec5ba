#include "platform/application.h"
#include "platform/files.h"
#include "platform/qt_internal.h"

#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

// Every shipped face is asked for by its file's name and resolves to that file's own style, as
// the font library reads it from the file: the style's name, its weight and its slant.
TEST(FontFaces, EveryShippedFaceHasItsFilesStyle) {
    ensureApplication();
    const std::string folder = pathForFile("fonts", BaseDirectory::resources).value_or("");
    const std::vector<std::string> files = listDirectory(folder);
    int faces = 0;
    for (const std::string& file : files) {
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) {
            continue;
        }
        ++faces;
        const std::string name = file.substr(0, file.size() - 4);
        const QRawFont raw(qt::str(folder + "/" + file), 12);
        ASSERT_TRUE(raw.isValid()) << file;
        const QFont& font = qt::font(name, 12).font;
        EXPECT_EQ(qt::str(font.styleName()), qt::str(raw.styleName())) << file;
        EXPECT_EQ(font.weight(), raw.weight()) << file;
        EXPECT_EQ(font.style(), raw.style()) << file;
        const QFontInfo resolved(font);
        EXPECT_EQ(qt::str(resolved.styleName()), qt::str(raw.styleName())) << file;
        EXPECT_EQ(resolved.style(), raw.style()) << file;
    }
    EXPECT_GE(faces, 2) << "shipped faces in " << folder;
}

} // namespace
