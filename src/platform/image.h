// Pictures from files: natural or given size, the @2x/@4x file picked for the display's scale.
#pragma once

#include "platform/display_object.h"

#include <string>

namespace platform {

// A picture. `file` is a name under the resources folder ("images/back.png") or a full path.
// Without a size it shows at its natural size in content units (the plain file's pixels).
// A file that cannot be read logs a line and shows nothing at size 0 x 0 (or the given size).
class Image : public DisplayObject {
  public:
    explicit Image(const std::string& file);
    Image(const std::string& file, double width, double height);
    const char* typeName() const override { return "image"; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double width, double height);
    bool isLoaded() const { return loaded_; }
    const std::string& file() const { return file_; }             // as given
    const std::string& loadedPath() const { return loadedPath_; } // the variant read
    // Internal: the decoded picture (a QImage) shared with the image cache, decoded when first
    // asked for, so pictures that are never drawn are never decoded.
    const std::shared_ptr<void>& picture() const;

  private:
    void load(bool keepSize);
    std::string file_;
    std::string loadedPath_;
    double width_ = 0;
    double height_ = 0;
    bool loaded_ = false;
    mutable std::shared_ptr<void> picture_;
};

// The full path of a display file name: absolute paths as they are, others under the resources.
std::string displayFilePath(const std::string& file);
// The natural size of a picture in content units; false when it cannot be read.
bool imageNaturalSize(const std::string& file, double& width, double& height);

} // namespace platform
