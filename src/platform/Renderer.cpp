#include "platform/Renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <unordered_set>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Rasterizer.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// Largest side of a texture rasterised from vector content; bigger content is rasterised coarser.
constexpr int MAX_RASTER_SIDE = 4096;
// Raster scales sit on a grid of eighths of an octave: a tween or a zoom re-rasterises at most
// every 9 % of change, and scale 1 is always on the grid.
constexpr double SCALE_STEPS_PER_OCTAVE = 8;
// A cached subtree keeps its bitmap while its scale changes, down to half and up to twice the
// scale it was rasterised at; once the scale rests on another step for a few frames (the end of
// a zoom or a pop-in tween), it is rasterised again at that scale, to be crisp at rest.
constexpr double CACHED_SCALE_SLACK = 2;
constexpr int SETTLE_FRAMES = 6;
// Textures of objects not drawn for 400 frames (10 s) are freed; checked every 40 frames.
constexpr std::uint64_t IDLE_FRAMES = 400;
constexpr std::uint64_t SWEEP_EVERY = 40;
// Antialiasing reaches a little beyond the geometric bounds.
constexpr int RASTER_PAD = 2;

bool invertible(const Matrix& m) { return std::abs(m.determinant()) > 1e-12; }

// Whether the matrix keeps rectangles axis-aligned (no rotation other than quarter turns, no skew).
bool keepsRectsUpright(const Matrix& m) { return (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0); }

double bucketScale(double s) {
    s = std::clamp(s, 1.0 / 64, 64.0);
    return std::exp2(std::round(std::log2(s) * SCALE_STEPS_PER_OCTAVE) / SCALE_STEPS_PER_OCTAVE);
}

double normaliseDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// A colour transform split into what SDL's colour and alpha modulation can do while drawing and
// what has to be baked into the pixels (offsets, and multipliers outside 0..1).
struct Tint {
    ColorTransform baked;
    Uint8 mod[4] = {255, 255, 255, 255};  // red, green, blue, alpha
};

Tint splitTint(const ColorTransform& ct) {
    Tint t;
    auto channel = [](double m, double o, double& bakedM, double& bakedO, Uint8& mod) {
        if (o == 0 && m >= 0 && m <= 1) {
            mod = Uint8(std::lround(m * 255));
        } else {
            bakedM = m;
            bakedO = o;
        }
    };
    ColorTransform& b = t.baked;
    channel(ct.redMultiplier, ct.redOffset, b.redMultiplier, b.redOffset, t.mod[0]);
    channel(ct.greenMultiplier, ct.greenOffset, b.greenMultiplier, b.greenOffset, t.mod[1]);
    channel(ct.blueMultiplier, ct.blueOffset, b.blueMultiplier, b.blueOffset, t.mod[2]);
    channel(ct.alphaMultiplier, ct.alphaOffset, b.alphaMultiplier, b.alphaOffset, t.mod[3]);
    return t;
}

// cairo's pixels are premultiplied; SDL blends straight ones (its software renderer knows no
// other blend). Fully transparent pixels take the alpha-weighted colour of their neighbours so
// that filtering across an edge does not pull black into it. Returns whether all are opaque.
bool toStraightAlpha(const unsigned char* src, int srcStride, unsigned char* dst, int dstStride, int w, int h) {
    bool opaque = true;
    auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(src + std::ptrdiff_t(y) * srcStride); };
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = row(y);
        auto* out = reinterpret_cast<std::uint32_t*>(dst + std::ptrdiff_t(y) * dstStride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = in[x], a = p >> 24;
            if (a == 255) {
                out[x] = p;
                continue;
            }
            opaque = false;
            std::uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
            if (a != 0) {
                sa = a, sr = (p >> 16) & 0xff, sg = (p >> 8) & 0xff, sb = p & 0xff;
            } else {
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                    const std::uint32_t* nr = row(ny);
                    for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                        std::uint32_t q = nr[nx];
                        sa += q >> 24, sr += (q >> 16) & 0xff, sg += (q >> 8) & 0xff, sb += q & 0xff;
                    }
                }
            }
            if (sa == 0) {
                out[x] = 0;
                continue;
            }
            auto straight = [sa](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + sa / 2) / sa); };
            out[x] = (a << 24) | (straight(sr) << 16) | (straight(sg) << 8) | straight(sb);
        }
    }
    return opaque;
}

}  // namespace

struct Renderer::Impl {
    enum class Kind : std::uint8_t { None, Content, Subtree, Pixels };

    // What a texture shows; a texture is reused while its key still matches.
    struct Key {
        Kind kind = Kind::None;
        std::uint64_t version = 0;  // contentVersion or renderVersion of the object
        const BitmapData* data = nullptr;
        std::uint64_t dataVersion = 0;
        ColorTransform baked;
        double sx = 0, sy = 0;  // the raster scale asked for
        bool operator==(const Key&) const = default;
    };

    struct Slot {
        Key key;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        double sx = 1, sy = 1;  // texels per unit of the object's own space
        double ox = 0, oy = 0;  // the texture's top-left in the object's own space
        // A cached subtree shown at another scale step: that step, and for how many frames.
        double restingSx = 0, restingSy = 0;
        int restingFrames = 0;
        Rectangle localRect() const { return {ox, oy, w / sx, h / sy}; }
    };

    // The cache of one display object, kept in its renderCache slot. It frees its texture when
    // the object dies; when the renderer dies first it frees them all and cuts the link.
    struct Entry {
        explicit Entry(Impl* o) : owner(o) { owner->entries.insert(this); }
        ~Entry() {
            if (!owner) return;
            owner->freeTexture(slot);
            owner->entries.erase(this);
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        Impl* owner;
        Slot slot;
        std::uint64_t lastUsed = 0;
    };

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        for (Entry* e : entries) {
            freeTexture(e->slot);
            e->owner = nullptr;
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // headless only
    SDL_Window* window = nullptr;   // window only
    bool software = false;
    int maxTextureSide = 16384;
    std::unordered_set<Entry*> entries;
    std::size_t textures = 0;
    RenderStats stats;
    SDL_Rect clip{};  // the clip in force, in output pixels
    Matrix stageToOutput;
    std::weak_ptr<const DisplayObject> lastStage;
    bool warnedTexture = false;

    void freeTexture(Slot& s) {
        if (s.texture) {
            SDL_DestroyTexture(s.texture);
            --textures;
        }
        s = Slot{};
    }

    Entry& entryFor(const DisplayObject& o) {
        auto* e = static_cast<Entry*>(o.renderCache.get());
        if (!e || e->owner != this) {
            // An entry of another renderer lets go of its texture as it is replaced.
            auto fresh = std::make_shared<Entry>(this);
            e = fresh.get();
            o.renderCache = std::move(fresh);
        }
        e->lastUsed = stats.frames;
        return *e;
    }

    void sweep() {
        if (stats.frames % SWEEP_EVERY != 0) return;
        for (Entry* e : entries)
            if (e->slot.texture && stats.frames - e->lastUsed > IDLE_FRAMES) freeTexture(e->slot);
    }

    void warnTexture() {
        if (warnedTexture) return;
        warnedTexture = true;
        std::fprintf(stderr, "vlork: cannot make a texture (%s); some content is not drawn\n", SDL_GetError());
    }

    // Copies premultiplied cairo pixels into the slot's texture, making one of the right size.
    bool upload(Slot& s, cairo_surface_t* surface) {
        cairo_surface_flush(surface);
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        if (!data || w <= 0 || h <= 0) {
            freeTexture(s);
            return false;
        }
        if (!s.texture || s.w != w || s.h != h) {
            freeTexture(s);
            s.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!s.texture) {
                warnTexture();
                return false;
            }
            ++textures;
            s.w = w;
            s.h = h;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) {
            freeTexture(s);
            warnTexture();
            return false;
        }
        s.opaque = toStraightAlpha(data, cairo_image_surface_get_stride(surface), static_cast<unsigned char*>(pixels),
                                   pitch, w, h);
        SDL_UnlockTexture(s.texture);
        s.sx = s.sy = 1;
        s.ox = s.oy = 0;
        return true;
    }

    // Draws `bounds` of an object's own space at (sx, sy) texels per unit with cairo, then
    // uploads it. `draw` gets the matrix from the object's space to the raster.
    void rasterise(Slot& s, const Rectangle& bounds, double sx, double sy,
                   const std::function<void(cairo_t*, const Matrix&)>& draw) {
        ++stats.rasterisations;
        const double span = std::max(bounds.width * sx, bounds.height * sy);
        if (bounds.isEmpty() || !std::isfinite(span) || !std::isfinite(bounds.x) || !std::isfinite(bounds.y)) {
            freeTexture(s);
            return;
        }
        const int limit = std::min(MAX_RASTER_SIDE, maxTextureSide) - 2 * RASTER_PAD - 2;
        if (span > limit) {
            sx *= limit / span;
            sy *= limit / span;
        }
        const int left = int(std::floor(bounds.x * sx)) - RASTER_PAD;
        const int top = int(std::floor(bounds.y * sy)) - RASTER_PAD;
        const int right = int(std::ceil(bounds.right() * sx)) + RASTER_PAD;
        const int bottom = int(std::ceil(bounds.bottom() * sy)) + RASTER_PAD;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            freeTexture(s);
            warnTexture();
            return;
        }
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        draw(cr, Matrix::translation(-left, -top) * Matrix::scaling(sx, sy));
        cairo_destroy(cr);
        bool ok = upload(s, surface);
        cairo_surface_destroy(surface);
        if (!ok) return;
        s.sx = sx;
        s.sy = sy;
        s.ox = left / sx;
        s.oy = top / sy;
    }

    static void drawOwnInto(cairo_t* cr, const Matrix& m, const DisplayObject& o, const ColorTransform& ct) {
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
        cairo_set_matrix(cr, &cm);
        o.drawContent(cr, ct);
    }

    // Whether a rectangle of an object's space, drawn through m, meets the clip.
    bool onScreen(const Matrix& m, const Rectangle& local) const {
        Rectangle r = m.transformRect(local);
        return !r.isEmpty() && r.right() > clip.x && r.x < clip.x + clip.w && r.bottom() > clip.y &&
               r.y < clip.y + clip.h;
    }

    // Output coordinates; the software renderer truncates, so it gets them rounded.
    float at(double v) const { return software ? float(std::round(v)) : float(v); }

    void composite(const Slot& s, const Matrix& m, const Uint8 mod[4], bool smooth, bool snap) {
        if (!s.texture) return;
        ++stats.drawCalls;
        // Texels -> output pixels.
        const Matrix t = m * Matrix::translation(s.ox, s.oy) * Matrix::scaling(1 / s.sx, 1 / s.sy);
        SDL_SetTextureScaleMode(s.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        const double lenU = std::hypot(t.a, t.b), lenV = std::hypot(t.c, t.d);
        if (std::abs(t.a * t.c + t.b * t.d) > 1e-6 * lenU * lenV) {
            drawSkewed(s, t, mod);
            return;
        }
        SDL_SetTextureColorMod(s.texture, mod[0], mod[1], mod[2]);
        SDL_SetTextureAlphaMod(s.texture, mod[3]);
        const double W = lenU * s.w, H = lenV * s.h;
        if (t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0) {
            // Upright: whole pixels keep unscaled textures crisp on every renderer.
            double x0 = std::round(t.tx), y0 = std::round(t.ty);
            double x1 = std::round(t.tx + W), y1 = std::round(t.ty + H);
            if (!snap && !software) x0 = t.tx, y0 = t.ty, x1 = t.tx + W, y1 = t.ty + H;
            SDL_FRect dst{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
            SDL_SetTextureBlendMode(s.texture, s.opaque && mod[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(renderer, s.texture, nullptr, &dst);
            return;
        }
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        double angle = normaliseDegrees(std::atan2(t.b, t.a) * 180 / std::numbers::pi);
        bool flipH = false, flipV = false;
        if (t.determinant() < 0) {
            // Mirrored: flip vertically, or flip horizontally and turn half round, whichever turns less.
            double turned = normaliseDegrees(angle + 180);
            if (std::abs(turned) < std::abs(angle)) angle = turned, flipH = true;
            else flipV = true;
        }
        // SDL flips inside the destination rectangle and turns it about `centre`; the texel
        // origin must land on (t.tx, t.ty), so that corner is the centre.
        const double x0 = t.tx - (flipH ? W : 0), y0 = t.ty - (flipV ? H : 0);
        const float x = at(x0), y = at(y0);
        const float w = at(x0 + W) - x, h = at(y0 + H) - y;
        SDL_FRect dst{x, y, w, h};
        SDL_FPoint centre{flipH ? w : 0.f, flipV ? h : 0.f};
        int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, s.texture, nullptr, &dst, angle, &centre, SDL_RendererFlip(flip));
    }

    void drawSkewed(const Slot& s, const Matrix& t, const Uint8 mod[4]) {
        // Vertex colours carry the modulation here.
        SDL_SetTextureColorMod(s.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(s.texture, 255);
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        const SDL_Color colour{mod[0], mod[1], mod[2], mod[3]};
        const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            Point p = t.apply({corners[i][0] * s.w, corners[i][1] * s.h});
            v[i].position = {float(p.x), float(p.y)};
            v[i].color = colour;
            v[i].tex_coord = {float(corners[i][0]), float(corners[i][1])};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, s.texture, v, 4, indices, 6);
    }

    void drawBitmap(const Bitmap& b, const Matrix& m, const Tint& tint) {
        const BitmapDataPtr& data = b.bitmapData();
        if (!data || !onScreen(m, b.contentBounds())) return;
        Entry& e = entryFor(b);
        const Key key{Kind::Pixels, b.contentVersion(), data.get(), data->version(), tint.baked, 1, 1};
        if (e.slot.key != key) {
            const bool fits = data->width() <= maxTextureSide && data->height() <= maxTextureSide;
            if (tint.baked.isIdentity() && fits) {
                ++stats.uploads;
                upload(e.slot, data->surface());
            } else {
                rasterise(e.slot, b.contentBounds(), 1, 1,
                          [&](cairo_t* cr, const Matrix& rm) { drawOwnInto(cr, rm, b, tint.baked); });
            }
            e.slot.key = key;
        }
        composite(e.slot, m, tint.mod, b.smoothing(), b.pixelSnapping());
    }

    // An object's own drawing (not its children): vector art and text at their on-screen scale.
    void drawOwnContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        const Tint tint = splitTint(ct);
        if (auto* b = dynamic_cast<const Bitmap*>(&o)) return drawBitmap(*b, m, tint);
        const Rectangle bounds = o.contentBounds();
        if (!onScreen(m, bounds)) return;
        Entry& e = entryFor(o);
        const Key key{Kind::Content, o.contentVersion(), nullptr, 0, tint.baked, bucketScale(m.scaleX()),
                      bucketScale(m.scaleY())};
        if (e.slot.key != key) {
            rasterise(e.slot, bounds, key.sx, key.sy,
                      [&](cairo_t* cr, const Matrix& rm) { drawOwnInto(cr, rm, o, tint.baked); });
            e.slot.key = key;
        }
        composite(e.slot, m, tint.mod, true, false);
    }

    // An object with its children as one raster: cacheAsBitmap, or a turned scrollRect, whose
    // clip SDL cannot do. `loose`: reuse the raster while the scale changes.
    void drawFlattened(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, bool loose) {
        const Tint tint = splitTint(ct);
        Entry& e = entryFor(o);
        Slot& s = e.slot;
        const double wantX = m.scaleX(), wantY = m.scaleY();
        const double stepX = bucketScale(wantX), stepY = bucketScale(wantY);
        bool fresh = s.key.kind == Kind::Subtree && s.key.version == o.renderVersion() && s.key.baked == tint.baked;
        if (fresh && s.key.sx == stepX && s.key.sy == stepY) {
            s.restingFrames = 0;
        } else if (fresh) {
            if (s.restingFrames > 0 && s.restingSx == stepX && s.restingSy == stepY) {
                ++s.restingFrames;
            } else {
                s.restingSx = stepX, s.restingSy = stepY;
                s.restingFrames = 1;
            }
            auto near = [](double have, double want) {
                return have <= want * CACHED_SCALE_SLACK && have * CACHED_SCALE_SLACK >= want;
            };
            fresh = loose && s.restingFrames < SETTLE_FRAMES && near(s.key.sx, wantX) && near(s.key.sy, wantY);
        }
        if (!fresh) {
            const Rectangle bounds = o.getBounds(&o);
            if (!onScreen(m, bounds)) return;
            const Key key{Kind::Subtree, o.renderVersion(), nullptr, 0, tint.baked, stepX, stepY};
            rasterise(s, bounds, key.sx, key.sy,
                      [&](cairo_t* cr, const Matrix& rm) { Rasterizer::drawTree(cr, o, rm, tint.baked); });
            s.key = key;
            s.restingFrames = 0;
        } else if (!onScreen(m, s.localRect())) {
            return;
        }
        composite(s, m, tint.mod, true, false);
    }

    void drawObject(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentCt) {
        if (!o.visible()) return;
        const Matrix m = parentMatrix * o.transformMatrix();
        if (!invertible(m)) return;
        ColorTransform ct = parentCt.concat(o.colorTransform());
        ct.alphaMultiplier *= o.alpha();
        if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;

        std::optional<SDL_Rect> outerClip;
        if (const auto& screen = o.screenClip()) {
            outerClip = clip;
            if (!narrowClip(stageToOutput.transformRect(*screen))) return;
        }
        drawClipped(o, m, ct);
        if (outerClip) restoreClip(*outerClip);
    }

    // Narrows the clip in force to a box of output pixels; false (and the clip unchanged)
    // when nothing is left.
    bool narrowClip(const Rectangle& box) {
        const int x0 = int(std::lround(box.x)), y0 = int(std::lround(box.y));
        const SDL_Rect want{x0, y0, int(std::lround(box.right())) - x0, int(std::lround(box.bottom())) - y0};
        SDL_Rect inside;
        if (!SDL_IntersectRect(&want, &clip, &inside)) return false;
        clip = inside;
        SDL_RenderSetClipRect(renderer, &clip);
        return true;
    }

    void restoreClip(const SDL_Rect& r) {
        clip = r;
        SDL_RenderSetClipRect(renderer, &clip);
    }

    void drawClipped(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        const auto& scroll = o.scrollRect();
        const bool isBitmap = dynamic_cast<const Bitmap*>(&o) != nullptr;
        if ((o.cacheAsBitmap() && !isBitmap) || (scroll && !keepsRectsUpright(m))) {
            drawFlattened(o, m, ct, o.cacheAsBitmap());
            return;
        }
        Matrix inner = m;
        std::optional<SDL_Rect> outerClip;
        if (scroll) {
            outerClip = clip;
            if (!narrowClip(m.transformRect({0, 0, scroll->width, scroll->height}))) return;
            inner = m * Matrix::translation(-scroll->x, -scroll->y);
        }
        if (o.hasContent()) drawOwnContent(o, inner, ct);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            for (const auto& child : c->children()) drawObject(*child, inner, ct);
        }
        if (outerClip) restoreClip(*outerClip);
    }

    void drawFrame(const Stage& stage, unsigned background) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Uint8(background >> 16), Uint8(background >> 8), Uint8(background), 255);
        SDL_RenderClear(renderer);
        clip = {0, 0, w, h};
        Matrix root;
        if (window) {
            // High-density displays have more pixels than window units; the stage is in units.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            if (ww > 0 && wh > 0) root = Matrix::scaling(double(w) / ww, double(h) / wh);
        }
        stats.drawCalls = 0;
        stageToOutput = root;
        drawObject(stage, root, ColorTransform{});
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "vlork: cannot draw into the window: %s\n", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->renderer = r;
    impl->window = window;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            impl->maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::headless(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->software = true;
    impl->target = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                  SDL_PIXELFORMAT_RGB888);
    if (impl->target) impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
    if (!impl->renderer) {
        std::fprintf(stderr, "vlork: cannot make an offscreen renderer of %d x %d: %s\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::render(const Stage& stage) {
    ++impl_->stats.frames;
    impl_->lastStage = stage.weak_from_this();
    impl_->drawFrame(stage, background_);
    SDL_RenderPresent(impl_->renderer);
    impl_->sweep();
}

void Renderer::resize(int width, int height) {
    if (!impl_->target) return;  // a window renderer follows its window by itself
    width = std::max(1, width);
    height = std::max(1, height);
    if (impl_->target->w == width && impl_->target->h == height) return;
    // A software renderer is tied to its surface: start over with new ones.
    auto fresh = headless(width, height);
    if (!fresh) return;
    fresh->impl_->stats = impl_->stats;
    fresh->impl_->lastStage = impl_->lastStage;
    impl_ = std::move(fresh->impl_);
}

std::shared_ptr<BitmapData> Renderer::captureFrame() {
    if (!impl_->target) {
        // A window's back buffer is undefined after it was presented: draw the frame again.
        auto last = impl_->lastStage.lock();
        if (auto* stage = dynamic_cast<const Stage*>(last.get())) impl_->drawFrame(*stage, background_);
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    auto frame = std::make_shared<BitmapData>(w, h, false);
    cairo_surface_t* s = frame->surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    if (!data || SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, data, stride) != 0) {
        std::fprintf(stderr, "vlork: cannot read the frame back: %s\n", SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
    }
    cairo_surface_mark_dirty(s);
    frame->markChanged();
    return frame;
}

bool Renderer::saveScreenshot(const std::string& path) {
    auto frame = captureFrame();
    if (frame && frame->writePng(path)) return true;
    std::fprintf(stderr, "vlork: cannot write the screenshot %s\n", path.c_str());
    return false;
}

std::size_t Renderer::cachedTextureCount() const { return impl_->textures; }

const RenderStats& Renderer::stats() const { return impl_->stats; }

bool Renderer::isSoftware() const { return impl_->software; }

}  // namespace platform
