// Images by name with the persistent size list and the placeholder for missing files.
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"
#include "tovik/display_helpers.h"
#include "tovik/files.h"

namespace tovik {

namespace {

// getImageSize writes this name under caches. The shipped list below is a fallback that is read
// here and not written.
constexpr const char* sizeListFile = "images_info.json";
constexpr const char* shippedSizeListFile = "_user/images_info.json";
constexpr const char* missingImageFile = "_ui/missing-image.png";

// The size list in memory, read from the files in the caches and resources folders named in
// `from`: a cache of those files, read again when the folders in use are others.
struct SizeList {
    std::string from; // "CACHES\nRESOURCES"; empty: not read yet
    nlohmann::json list;
};

SizeList& sizeListInMemory() {
    static SizeList kept;
    return kept;
}

std::string foldersInUse() {
    return platform::baseDirectory(BaseDirectory::caches) + "\n" +
           platform::baseDirectory(BaseDirectory::resources);
}

// The reference points into the one static SizeList, so an entry added by getImageSize shows in
// imageInfoList at once. When the folders change, the contents are replaced under the same
// reference.
nlohmann::json& sizeList() {
    SizeList& kept = sizeListInMemory();
    const std::string folders = foldersInUse();
    if (kept.from == folders) {
        return kept.list;
    }
    nlohmann::json list = loadTable(sizeListFile, BaseDirectory::caches);
    // loadTable gives false for no file and null for text that is not JSON, and both lead to the
    // shipped list. An empty file gives an empty map, which counts as a list and keeps the shipped
    // one out.
    if (!list.is_object()) {
        list = loadTable(shippedSizeListFile, BaseDirectory::resources);
    }
    // Set even when neither file held a map, so a missing list is not looked for again until the
    // folders change.
    kept.from = folders;
    // The list must be an object, because getImageSize assigns by key and that throws on a JSON
    // boolean.
    kept.list = list.is_object() ? list : nlohmann::json::object();
    return kept.list;
}

// The path the platform's Image takes: names in the resources as they are, others in full.
std::string displayName(const std::string& name, BaseDirectory root) {
    if (root == BaseDirectory::resources) {
        return name;
    }
    return platform::pathForFile(name, root).value_or(name);
}

platform::DisplayObject* placeholder(platform::Group& parent, const std::string& name) {
    auto* group = parent.add<platform::Group>();
    auto* picture = group->add<platform::Image>(missingImageFile);
    picture->setAnchor(0.5, 0.5);
    picture->setPosition(0, 0);
    auto* label = group->add<platform::Text>("Cannot find: " + name, "Roboto-Bold.ttf", 24);
    label->setAnchor(0.5, 0.5);
    label->setPosition(0, 40);
    group->setAnchor(0.5, 0.5);
    group->setPosition(0, 0);
    return group;
}

} // namespace

const nlohmann::json& imageInfoList() {
    return sizeList();
}

ImageSize getImageSize(const std::string& name, BaseDirectory root) {
    nlohmann::json& list = sizeList();
    auto entry = list.find(name);
    if (entry != list.end() && entry->is_object()) {
        return {entry->value("width", 0.0), entry->value("height", 0.0)};
    }
    ImageSize size;
    if (!platform::imageNaturalSize(displayName(name, root), size.width, size.height)) {
        return size; // nothing to remember for a picture that cannot be read
    }
    // The whole list is saved, shipped entries included, so the caches copy can stand in for the
    // shipped one at the next read.
    list[name] = {{"width", size.width}, {"height", size.height}};
    saveTable(list, sizeListFile, BaseDirectory::caches);
    return size;
}

bool sizedFromList(const std::string& name, BaseDirectory root) {
    const int f = scaleFactorForRetina();
    if (f == 0) {
        return true;
    }
    const std::string variant = name.size() >= 4
                                    ? name.substr(0, name.size() - 4) + "@" + std::to_string(f) +
                                          "x" + name.substr(name.size() - 4)
                                    : name;
    return f >= 2 && fileExists(variant, root);
}

LoadedImage loadImageFile(platform::Group& parent, const std::string& name,
                          const std::string& wildcard, std::optional<BaseDirectory> root) {
    std::string file = name;
    if (!file.empty() && file[0] == '*') {
        for (size_t at = file.find('*'); at != std::string::npos;
             at = file.find('*', at + wildcard.size())) {
            file.replace(at, 1, wildcard);
        }
        // A root given by the caller wins over the one derived from the wildcard.
        if (!root) {
            root =
                wildcard.rfind("_user", 0) == 0 ? BaseDirectory::resources : BaseDirectory::caches;
        }
    }
    const BaseDirectory base = root.value_or(BaseDirectory::resources);
    if (file.empty() || !fileExists(file, base)) {
        platform::log("WARNING: loadImageFile cannot find \t" + file + "\t in \t" +
                      platform::baseDirectory(base));
        // The caller still gets an object to show, a group with the placeholder picture and the
        // name that failed.
        return {placeholder(parent, file), 1};
    }
    platform::Image* image = nullptr;
    if (sizedFromList(file, base)) {
        const ImageSize size = getImageSize(file, base);
        image = parent.add<platform::Image>(displayName(file, base), size.width, size.height);
    } else {
        image = parent.add<platform::Image>(displayName(file, base));
    }
    image->setAnchor(0.5, 0.5);
    image->setPosition(0, 0);
    return {image, 1};
}

} // namespace tovik
