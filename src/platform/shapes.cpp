/*
 * Stores the size and fill of rectangles and polygons, with negative rectangle sizes raised to 0,
 * and calls changed() after each later change.
 */
#include "platform/shapes.h"

#include <algorithm>

namespace platform {

Rect::Rect(double width, double height, Color fill)
    : width_(std::max(0.0, width)), height_(std::max(0.0, height)), fill_(fill) {}

void Rect::setSize(double width, double height) {
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    changed();
}

void Rect::setFillColor(const Color& color) {
    fill_ = color;
    changed();
}

Polygon::Polygon(std::vector<Point> vertices, Color fill)
    : vertices_(std::move(vertices)), fill_(fill) {
    // The box must be complete before any vertex moves. Vertices (10, 20) and (30, 50) become (0,
    // 0) and (20, 30); box_ keeps the original coordinates, of which the width and height stay
    // right.
    for (const Point& p : vertices_) {
        box_ = box_.united({p.x, p.y, p.x, p.y, false});
    }
    for (Point& p : vertices_) {
        p.x -= box_.xMin;
        p.y -= box_.yMin;
    }
}

void Polygon::setFillColor(const Color& color) {
    fill_ = color;
    changed();
}

void Polygon::setFillImage(const std::string& file) {
    fillImage_ = file;
    changed();
}

} // namespace platform
