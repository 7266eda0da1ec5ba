// Pictures of the display: frames of the stage and saved groups, as PNG or JPEG files.
#pragma once

#include "platform/display_object.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Runtime;

// Memory for the pixels of frames, taken from the system and given back to it whole (see
// system_pages.h); the pages of the last frame that went serve the next one of its size. The
// pages come zeroed, so nothing is written when the bytes are made.
std::uint8_t* allocateFramePages(std::size_t bytes);
void releaseFramePages(std::uint8_t* pages, std::size_t bytes) noexcept;

template <class T> struct FramePageAllocator {
    static_assert(sizeof(T) == 1, "frame pixels are bytes");
    using value_type = T;
    FramePageAllocator() = default;
    template <class U> FramePageAllocator(const FramePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return reinterpret_cast<T*>(allocateFramePages(n)); }
    void deallocate(T* p, std::size_t n) noexcept {
        releaseFramePages(reinterpret_cast<std::uint8_t*>(p), n);
    }
    template <class U> void construct(U*) noexcept {} // already zero
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const FramePageAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const FramePageAllocator<U>&) const noexcept {
        return false;
    }
};

using FramePixels = std::vector<std::uint8_t, FramePageAllocator<std::uint8_t>>;

// A rendered frame: RGBA bytes, row by row.
struct Frame {
    int width = 0;
    int height = 0;
    FramePixels rgba;
    Color pixel(int x, int y) const; // transparent outside
};

struct RenderOptions {
    double scale = 2;        // pixels per content unit
    bool itemCaching = true; // reuse the pictures of groups marked cacheAsImage
};

// The content area (metrics cw x ch) of the runtime's stage over its background.
Frame renderFrame(Runtime& runtime, const RenderOptions& options = {});
// Writes a frame; the format follows the extension (".png", ".jpg", ".jpeg"). False on failure.
bool saveFrame(const Frame& frame, const std::string& path, int jpegQuality = 90);
// Draws an object (its content bounds) on a transparent picture (white for JPEG) and saves it.
bool saveObjectImage(const DisplayObject* object, const std::string& path, double scale = 1,
                     int jpegQuality = 90);

// The display tree as JSON: type, key (the name the app gives it), role and name (what a screen
// reader says), hiddenFromReaders, touchable (answers touches or taps), file (images), text,
// bounds in content units {x, y, width, height}, alpha, visible, children.
nlohmann::json dumpTree(const DisplayObject& root);

} // namespace platform
