#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

class BitmapData;
class Stage;

// What the renderer did, for tests and benchmarks.
struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t rasterisations = 0;  // cairo passes into textures: vector content, text, cached subtrees
    std::uint64_t uploads = 0;         // bitmap pixels sent to a texture
    std::uint64_t drawCalls = 0;       // textures composited in the last frame
};

// Composites the display tree with SDL's renderer once per frame. Vector content, text and
// cached containers are rasterised by cairo into textures once and reused until their
// content (or, for vector content, their scale) changes noticeably. A headless renderer
// draws with SDL's software renderer into an offscreen surface.
//
// Bitmaps notice new pixels by their data's version. Inside a cacheAsBitmap subtree only the
// subtree's renderVersion is watched, so code writing such a bitmap's data calls
// Bitmap::dataChanged().
//
// Textures live in the objects' render caches and are freed with the object or with the
// renderer, whichever goes first; textures of objects not drawn for 10 s are let go.
class Renderer {
public:
    // A renderer for a window: hardware accelerated where possible, software otherwise.
    // Null (said on stderr) when SDL can make neither.
    static std::unique_ptr<Renderer> forWindow(SDL_Window* window);
    // An offscreen software renderer of the given size (no display needed).
    static std::unique_ptr<Renderer> headless(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage (background colour, then the tree) and presents it.
    void render(const Stage& stage);
    // The offscreen surface follows the stage size; a window renderer follows the window.
    void resize(int width, int height);
    // Writes the last rendered frame as PNG.
    bool saveScreenshot(const std::string& path);
    // The last rendered frame's pixels (opaque), or null when they cannot be read.
    std::shared_ptr<BitmapData> captureFrame();
    // Number of textures kept for cached content (for tests and benchmarks).
    std::size_t cachedTextureCount() const;
    const RenderStats& stats() const;
    // Whether SDL's software renderer does the compositing.
    bool isSoftware() const;
    void setBackgroundColour(unsigned rgb) { background_ = rgb; }

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    unsigned background_ = 0x000000;
};

}  // namespace platform
