// Fonts by name and size, resolved once: font files from the resources, families from the system.
#include "platform/application.h"
#include "platform/files.h"
#include "platform/font_configuration.h"
#include "platform/log.h"
#include "platform/qt_internal.h"
#include "platform/text.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <fstream>
#include <map>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

// Something must stand before the extension, so ".ttf" alone is no font file. All four endings are
// four characters long, which baseFont relies on when it cuts one off.
bool isFontFile(const std::string& name) {
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ttf") || ends(".otf") || ends(".TTF") || ends(".OTF");
}

// A face's style as its file's tables give it: the style name (the typographic subfamily, else
// the subfamily, in the Windows Unicode names), italic and bold from the OS/2 selection flags
// (else the header's style bits), as the font library reads them for a face made from the file.
struct FaceStyle {
    QString name;
    bool italic = false;
    bool bold = false;
};

// Big-endian numbers at `at` in `b`; 0 past its end.
unsigned bigEndian16(const std::string& b, size_t at) {
    // The casts matter where char is signed: byte 0x80 would otherwise widen to a negative number.
    // Bytes 0x01 0x02 give 258.
    return at + 2 <= b.size() ? unsigned(std::uint8_t(b[at])) << 8 | std::uint8_t(b[at + 1]) : 0u;
}
size_t bigEndian32(const std::string& b, size_t at) {
    return size_t(bigEndian16(b, at)) << 16 | bigEndian16(b, at + 2);
}

// Walks the font file's table directory to the tables it needs and reads the style from them.
// Gives nothing when the file cannot be read or lacks a usable name or header table; baseFont then
// keeps the family's default style.
std::optional<FaceStyle> faceStyle(const std::string& path) {
    // Only the table directory and the three tables are read, not the glyphs.
    std::ifstream file(path, std::ios::binary);
    auto read = [&](size_t offset, size_t length) {
        std::string bytes(length, '\0');
        file.seekg(std::streamoff(offset));
        file.read(bytes.data(), std::streamsize(length));
        // All or nothing: a read cut short by the end of the file gives an empty string. Clearing
        // the state afterwards lets the next read work.
        bytes.resize(file ? length : 0);
        file.clear();
        return bytes;
    };
    const std::string header = read(0, 12);
    if (header.size() < 12) {
        return std::nullopt;
    }
    // The table count is at byte 4 of the header and each directory entry takes 16 bytes, so 15
    // tables mean 240 bytes. An entry holds its tag first, the offset at 8 and the length at 12.
    const std::string directory = read(12, size_t(bigEndian16(header, 4)) * 16);
    std::string name, os2, head;
    for (size_t entry = 0; entry + 16 <= directory.size(); entry += 16) {
        const std::string tag = directory.substr(entry, 4);
        std::string* table = tag == "name"   ? &name
                             : tag == "OS/2" ? &os2
                             : tag == "head" ? &head
                                             : nullptr;
        const size_t length = bigEndian32(directory, entry + 12);
        if (table && length <= 1024 * 1024) { // larger is no name or style table
            *table = read(bigEndian32(directory, entry + 8), length);
        }
    }
    if (name.empty() || head.size() < 54) {
        return std::nullopt;
    }
    FaceStyle style;
    // The OS/2 flags are at bytes 62 and 63, so a shorter table cannot supply them and the
    // header's style bits are used. The two fields number their bits differently: italic is 0x1
    // and bold 0x20 in the first, italic 0x2 and bold 0x1 in the second.
    const bool selection = os2.size() >= 64;
    const unsigned flags = selection ? bigEndian16(os2, 62) : bigEndian16(head, 44);
    style.italic = flags & (selection ? 0x1 : 0x2);
    style.bold = flags & (selection ? 0x20 : 0x1);
    // Names: Windows platform, Unicode BMP, US English.
    const unsigned records = bigEndian16(name, 2);
    const size_t strings = bigEndian16(name, 4);
    QString names[2]; // subfamily, typographic subfamily
    for (unsigned i = 0; i < records; ++i) {
        // Records of 12 bytes follow a 6-byte table header: record 1 starts at byte 18 and its
        // name id is at 24.
        const size_t r = 6 + size_t(i) * 12;
        const unsigned id = bigEndian16(name, r + 6);
        if (bigEndian16(name, r) != 3 || bigEndian16(name, r + 2) != 1 ||
            bigEndian16(name, r + 4) != 0x409 || (id != 2 && id != 17)) {
            continue;
        }
        const size_t at = strings + bigEndian16(name, r + 10);
        const size_t length = bigEndian16(name, r + 8);
        QString text;
        // The text is UTF-16, two bytes a unit. The loop stops at the table's end and ignores an
        // odd last byte.
        for (size_t c = 0; c + 1 < length && at + c + 2 <= name.size(); c += 2) {
            text += QChar(char16_t(bigEndian16(name, at + c)));
        }
        // The comparison serves as the index: id 17 goes to slot 1, id 2 to slot 0.
        names[id == 17] = text;
    }
    style.name = !names[1].isEmpty() ? names[1] : names[0];
    return style;
}

// The face a name stands for, without a size.
QFont baseFont(const std::string& name) {
    // Never destroyed, like the entries below: Qt's font engines must not be released after
    // Qt's own globals are gone at exit.
    static auto& faces = *new std::map<std::string, QFont>();
    auto it = faces.find(name);
    if (it != faces.end()) {
        return it->second;
    }
    // Qt's font database needs a running application object, so both waits come before any font is
    // touched. Names already in the map return without them.
    ensureApplication();
    qt::awaitFontConfiguration();
    QFont f;
    bool resolved = false;
    // A face named without its extension ("Roboto-Bold") is the resources' file of that name.
    std::string file = name;
    // Only ".ttf" is tried for a bare name. Without such a file the name stays as it is and is
    // taken as a family name further down.
    if (!isFontFile(file)) {
        const auto shipped = pathForFile("fonts/" + name + ".ttf", BaseDirectory::resources);
        if (shipped && fileExists(*shipped)) {
            file = name + ".ttf";
        }
    }
    if (isFontFile(file)) {
        // Without a resources folder, the name itself serves as the path.
        const std::string path =
            pathForFile("fonts/" + file, BaseDirectory::resources).value_or(file);
        // Each file joins the font database once, whatever names it is asked for by.
        static std::map<std::string, int> added;
        auto known = added.find(path);
        const int id = known != added.end() ? known->second
                       : fileExists(path)   ? QFontDatabase::addApplicationFont(qt::str(path))
                                            : -1;
        // Only successes are remembered, so a file that failed is tried again when another name
        // leads to it.
        if (id >= 0) {
            added[path] = id;
        }
        const QStringList families =
            id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!families.isEmpty()) {
            f = QFont(families.first());
            // Several files may share one family name, as a regular and a bold face do. The style
            // read from this file steers Qt to its face rather than a sibling's.
            if (const std::optional<FaceStyle> style = faceStyle(path)) {
                f.setStyleName(style->name);
                f.setWeight(style->bold ? QFont::Bold : QFont::Normal);
                f.setStyle(style->italic ? QFont::StyleItalic : QFont::StyleNormal);
            }
            resolved = true;
        } else {
            log("WARNING: font: cannot load " + path + "; using the system's font for it.");
        }
    }
    if (!resolved) {
        std::string family = name;
        if (isFontFile(family)) {
            // "Name.ttf" that could not be loaded is asked for as the family "Name".
            family = family.substr(0, family.size() - 4);
        }
        f = QFont(qt::str(family));
    }
    // Hinting fits outlines to the pixel grid and could make widths differ from one resolution to
    // another.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    // Fallbacks are stored as well, so the warning above appears once for a name.
    faces[name] = f;
    return f;
}

// Sizes are compared exactly, so 12 and 12.001 get separate entries.
struct Key {
    std::string name;
    double size;
    bool operator==(const Key& o) const { return size == o.size && name == o.name; }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<std::string>()(k.name) ^ (std::hash<double>()(k.size) * 31);
    }
};

// The device fonts are measured on; its resolution turns a size in units into points.
QPaintDevice* measureDevice() {
    // One pixel is enough, since only the resolution is used and nothing is painted on it.
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &device;
}

} // namespace

namespace qt {

// Looks at the last answer first, since runs of calls with the same font are cheap that way, then
// in the map, and only then builds an entry. The reference stays valid for the life of the
// process: entries are never erased, and each is held by pointer, so a growing map does not move
// it.
const FontEntry& font(const std::string& name, double size) {
    static auto& entries = *new std::unordered_map<Key, std::unique_ptr<FontEntry>, KeyHash>();
    static const FontEntry* last = nullptr;
    static Key lastKey{"", -1};
    if (last && lastKey.size == size && lastKey.name == name) {
        return *last;
    }
    Key key{name, size};
    auto it = entries.find(key);
    if (it == entries.end()) {
        QFont f = baseFont(name);
        // Qt needs a point size above 0. Sizes of 0 or less are measured as 1 but stay keyed by
        // the size asked for.
        const double pixels = size > 0 ? size : 1;
        // A point is 1/72 inch: at 96 dots per inch, size 20 becomes 20 * 72 / 96 = 15 points,
        // which is 20 pixels again.
        f.setPointSizeF(pixels * 72.0 / measureDevice()->logicalDpiY());
        QFontMetricsF m(f, measureDevice());
        auto entry = std::unique_ptr<FontEntry>(
            new FontEntry{f, m, m.ascent(), m.descent(), m.height(), m.maxWidth(), pixels});
        it = entries.emplace(key, std::move(entry)).first;
    }
    last = it->second.get();
    lastKey = key;
    return *last;
}

void setPainterFont(QPainter& p, const FontEntry& entry) {
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    // The entry's point size fits the measuring device only. On a device of 72 dots per inch, 15
    // points would come out 15 pixels high, so a pixel size of 20 is converted anew to 20 points.
    // A painter without a device takes the entry's font as it is.
    if (dpi <= 0 || dpi == measureDevice()->logicalDpiY()) {
        p.setFont(entry.font);
        return;
    }
    QFont f = entry.font;
    f.setPointSizeF(entry.pixelSize * 72.0 / dpi);
    p.setFont(f);
}

} // namespace qt

FontMetrics fontMetrics(const std::string& font, double size) {
    const auto& e = qt::font(font, size);
    return {e.ascent, e.descent, e.height, e.maxWidth};
}

double textWidth(const std::string& font, double size, const std::string& text) {
    return qt::font(font, size).metrics.horizontalAdvance(qt::str(text));
}

bool placedGlyphs(const std::string& font, double size, const std::string& text,
                  std::vector<PlacedGlyph>& glyphs) {
    glyphs.clear();
    const auto& entry = qt::font(font, size);
    // Uses the same font and device as the stored metrics, so the positions are in the same units
    // as textWidth.
    QTextLayout layout(qt::str(text), entry.font, measureDevice());
    layout.setCacheEnabled(true); // else the glyph runs shape the text again
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // Wide enough to keep ordinary text on the one line that is created.
        line.setLineWidth(1e6);
    }
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            glyphs.push_back({indexes[i], positions[i].x()});
        }
    }
    // False for an empty text, or when no glyph came out of the layout.
    return !glyphs.empty();
}

std::string resolvedFontFamily(const std::string& font) {
    const auto& e = qt::font(font, 12);
    // QFontInfo tells which font was matched, not which was asked for, so a substitute shows under
    // its own name. The size of 12 only serves to get an entry.
    QFontInfo info(e.font);
    return qt::str(info.family()) + " " + qt::str(info.styleName());
}

namespace {

const QRawFont& rawFont(const std::string& font) {
    static auto& raws = *new std::map<std::string, QRawFont>();
    auto it = raws.find(font);
    if (it == raws.end()) {
        // Keyed by name alone: the tables, glyph indexes and character coverage read through it do
        // not depend on size.
        it = raws.emplace(font, QRawFont::fromFont(qt::font(font, 12).font)).first;
    }
    return it->second;
}

} // namespace

std::string fontTable(const std::string& font, const char* tag) {
    const QByteArray table = rawFont(font).fontTable(tag);
    // The length is passed because tables contain zero bytes. A table the font lacks gives an
    // empty string.
    return std::string(table.constData(), size_t(table.size()));
}

std::string fontIdentity(const std::string& font) {
    // The header table holds the file's revision, checksum and dates.
    const QByteArray head = rawFont(font).fontTable("head");
    // The digest serves as a fingerprint: replacing the file with another revision under the same
    // name changes the identity. The Qt version is part of it too, so an upgrade gives a new
    // identity.
    const QByteArray digest = QCryptographicHash::hash(head, QCryptographicHash::Md5).toHex();
    return font + "|" + digest.toStdString() + "|Qt " + qVersion();
}

unsigned glyphIndex(const std::string& font, char32_t character) {
    const QList<quint32> glyphs =
        rawFont(font).glyphIndexesForString(QString::fromUcs4(&character, 1));
    // A character beyond 16 bits is two units in the QString but still one glyph. Any other count
    // gives 0, the index fonts keep for a missing glyph.
    return glyphs.size() == 1 ? glyphs.first() : 0;
}

// Filters by category, direction and script, and asks the font last. 'A' and '5' pass if the font
// has them; a combining accent fails on category, a Hebrew letter on direction, and a Greek letter
// on script.
bool setsPlainly(const std::string& font, char32_t character) {
    switch (QChar::category(character)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    switch (QChar::direction(character)) {
    // Besides left-to-right letters, this lets through European digits with their separators,
    // neutrals and white space; right-to-left characters and direction controls are turned away.
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
    case QChar::DirWS:
        break;
    default:
        return false;
    }
    const QChar::Script script = QChar::script(character);
    // Digits, spaces and most punctuation belong to no single script and count as Common, so
    // testing for Latin alone would reject them.
    if (script != QChar::Script_Latin && script != QChar::Script_Common) {
        return false;
    }
    return rawFont(font).supportsCharacter(uint(character));
}

} // namespace platform
