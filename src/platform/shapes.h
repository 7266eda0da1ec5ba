// Filled shapes: rectangles and polygons (colour or tiled picture fill).
#pragma once

#include "platform/display_object.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A filled rectangle of a given size.
class Rect : public DisplayObject {
  public:
    Rect(double width, double height, Color fill = {1, 1, 1, 1});
    const char* typeName() const override { return "rect"; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double width, double height);
    bool hasFill() const override { return true; }
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& color) override;

  private:
    double width_;
    double height_;
    Color fill_;
};

// A polygon by its vertices (x0, y0, x1, y1, ...). Its box is the vertices' bounding box, whose
// top-left corner is the object's (0, 0), so anchors work as for rectangles.
class Polygon : public DisplayObject {
  public:
    explicit Polygon(std::vector<Point> vertices, Color fill = {1, 1, 1, 1});
    const char* typeName() const override { return "polygon"; }
    double width() const override { return box_.width(); }
    double height() const override { return box_.height(); }
    bool hasFill() const override { return true; }
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& color) override;
    // Fills with a picture (a resources file name or a full path) tiled at its natural size;
    // an empty name goes back to the colour.
    void setFillImage(const std::string& file);
    const std::string& fillImage() const { return fillImage_; }
    // Vertices moved so the bounding box starts at (0, 0).
    const std::vector<Point>& vertices() const { return vertices_; }

  private:
    std::vector<Point> vertices_;
    Bounds box_;
    Color fill_;
    std::string fillImage_;
};

} // namespace platform
