/*
 * Breaks a string into measured lines and paints them through cairo from glyph images made by
 * SDL_ttf. The setters drop the cached layout when a value really changes, and the next call of
 * layout(), from the size getters or from drawing, builds it again. Measuring uses the font at its
 * nominal size, while drawing picks a font size that matches the target's scale and shrinks the
 * images back by the same ratio. So line breaks stay the same at whatever zoom the text is drawn.
 */
#include "platform/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/FontCache.h"

namespace platform {

// lines and widths run in parallel, one width per line. With empty text or no font both stay empty
// and the sizes stay 0.
struct TextField::Layout {
    std::vector<std::string> lines;
    std::vector<double> widths;
    double lineHeight = 0;
    double width = 0;
    double height = 0;
};

namespace {

int nominalPixels(double size) { return std::clamp(int(std::lround(size)), 1, 512); }

double measure(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Reads the sequence length from the high bits of a UTF-8 lead byte: 0xC3 gives 2, 0xE2 gives 3,
// 0xF0 gives 4.
std::size_t codepointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray continuation byte stands alone
}

// Bytes of the longest prefix of `word` that fits in `avail`, never less than one character.
std::size_t fittingPrefix(TTF_Font* font, const std::string& word, double avail) {
    // Needs a non-empty word. Starting from one whole character guarantees progress to the loop in
    // wrapParagraph, even when nothing fits; the min covers a sequence cut short at the end of the
    // word.
    std::size_t best = std::min(word.size(), codepointLength(word[0]));
    for (std::size_t end = best; end < word.size();) {
        std::size_t next = std::min(word.size(), end + codepointLength(word[end]));
        if (measure(font, word.substr(0, next)) > avail) break;
        best = end = next;
    }
    return best;
}

// Greedy wrapping at spaces; a word wider than the box is broken between characters.
void wrapParagraph(TTF_Font* font, const std::string& para, double avail, std::vector<std::string>& out) {
    std::string line;
    bool lineHasWord = false;
    std::size_t start = 0;
    // The <= lets an empty paragraph, or one ending in a space, yield one last empty word, so a
    // blank paragraph still becomes a blank line.
    while (start <= para.size()) {
        std::size_t end = para.find(' ', start);
        if (end == std::string::npos) end = para.size();
        std::string word = para.substr(start, end - start);
        start = end + 1;

        // Empty words between double spaces are joined like the others, which keeps the spaces
        // inside a line; the space at a break goes to neither line.
        std::string candidate = lineHasWord ? line + ' ' + word : word;
        if (measure(font, candidate) <= avail) {
            line = std::move(candidate);
            lineHasWord = true;
            continue;
        }
        if (lineHasWord) out.push_back(std::move(line));
        // With room for 5 equal characters, a word of 12 gives two full lines, and the last 2
        // characters stay in line so that the next word can join them. A single character wider
        // than the box is kept whole.
        while (word.size() > codepointLength(word[0]) && measure(font, word) > avail) {
            std::size_t cut = fittingPrefix(font, word, avail);
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = std::move(word);
        lineHasWord = true;
    }
    out.push_back(std::move(line));
}

// The glyphs' coverage in the text colour, as premultiplied pixels for cairo.
cairo_surface_t* tintedGlyphs(SDL_Surface* glyphs, const double rgb[3], const ColorTransform& ct) {
    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs
                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    unsigned char* out = cairo_image_surface_get_data(img);
    if (!out) {
        if (argb != glyphs) SDL_FreeSurface(argb);
        cairo_surface_destroy(img);
        return nullptr;
    }
    int outStride = cairo_image_surface_get_stride(img);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
        auto* px = reinterpret_cast<std::uint32_t*>(out + y * outStride);
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t coverage = in[x] >> 24;
            // Empty pixels skip the transform, since a positive alphaOffset would otherwise tint
            // the whole rectangle around the glyphs.
            if (coverage == 0) {
                px[x] = 0;
                continue;
            }
            // Coverage 255 with alphaMultiplier 0.5 and no offset gives a = 0.5, so a red of 200
            // is stored as 100 beside an alpha of 128. cairo's ARGB32 wants colour already
            // multiplied by alpha.
            double a = std::clamp(coverage / 255.0 * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
            auto ch = [&](double c) { return std::uint32_t(c * a + 0.5); };
            px[x] = (std::uint32_t(a * 255 + 0.5) << 24) | (ch(rgb[0]) << 16) | (ch(rgb[1]) << 8) | ch(rgb[2]);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != glyphs) SDL_FreeSurface(argb);
    cairo_surface_mark_dirty(img);
    return img;
}

}  // namespace

TextField::TextField() = default;

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layout_.reset();
    contentChanged();
}
void TextField::setFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    layout_.reset();
    contentChanged();
}
void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    layout_.reset();
    contentChanged();
}
void TextField::setBoxSize(double w, double h) {
    if (w == boxWidth_ && h == boxHeight_) return;
    boxWidth_ = w;
    boxHeight_ = h;
    layout_.reset();
    contentChanged();
}

const TextField::Layout& TextField::layout() const {
    if (layout_) return *layout_;
    auto lay = std::make_shared<Layout>();
    // Stored before it is filled, so the early returns below also leave an empty layout cached
    // until a setter drops it.
    layout_ = lay;
    if (text_.empty()) return *lay;
    TTF_Font* font = FontCache::get(nominalPixels(format_.size), format_.bold);
    if (!font) return *lay;

    const double avail = boxWidth_ - 2 * GUTTER;
    std::size_t start = 0;
    // start may equal the size once, so text ending in a line break gets a last empty line.
    while (start <= text_.size()) {
        std::size_t end = text_.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text_.size();
        std::string para = text_.substr(start, end - start);
        if (wordWrap_) wrapParagraph(font, para, avail, lay->lines);
        else lay->lines.push_back(std::move(para));
        // "\r\n" is one break.
        start = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    lay->lineHeight = TTF_FontLineSkip(font);
    for (const auto& line : lay->lines) {
        lay->widths.push_back(measure(font, line));
        lay->width = std::max(lay->width, lay->widths.back());
    }
    lay->height = lay->lineHeight * double(lay->lines.size());
    return *lay;
}

double TextField::textWidth() const { return layout().width; }
double TextField::textHeight() const { return layout().height; }

void TextField::drawContent(cairo_t* cr, const ColorTransform& ct) const {
    const Layout& lay = layout();
    if (lay.lines.empty()) return;
    cairo_matrix_t m;
    // The square root of the determinant is the mean scale of the matrix; rotation does not alter
    // it.
    cairo_get_matrix(cr, &m);
    // Glyphs are made at the size they will have on the target, so cached or scaled text stays crisp.
    double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    if (!(scale > 0) || !std::isfinite(scale)) return;
    int nominal = nominalPixels(format_.size);
    int px = std::clamp(int(std::lround(nominal * scale)), 1, 512);
    TTF_Font* font = FontCache::get(px, format_.bold);
    if (!font) return;
    // Size 16 under a scale of 1.5 gives px 24 and k 1.5. Taken from the rounded and clamped px, k
    // brings the glyphs back to about the size that layout() measured.
    const double k = double(px) / nominal;

    double rgb[3];
    const double mult[3] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier};
    const double offs[3] = {ct.redOffset, ct.greenOffset, ct.blueOffset};
    for (int i = 0; i < 3; ++i) {
        double c = (format_.color >> (16 - 8 * i)) & 0xff;
        rgb[i] = std::clamp(c * mult[i] + offs[i], 0.0, 255.0);
    }
    const bool axisAligned = m.xy == 0 && m.yx == 0;

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
    cairo_clip(cr);
    for (std::size_t i = 0; i < lay.lines.size(); ++i) {
        double y = GUTTER + double(i) * lay.lineHeight;
        if (y >= boxHeight_) break;
        if (lay.lines[i].empty()) continue;
        double x = GUTTER;
        // For a box of 100 and a line of 40, centre gives x 30 and right gives 58.
        if (format_.align == TextAlign::Center) x = (boxWidth_ - lay.widths[i]) / 2;
        else if (format_.align == TextAlign::Right) x = boxWidth_ - GUTTER - lay.widths[i];

        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lay.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        cairo_surface_t* img = tintedGlyphs(glyphs, rgb, ct);
        SDL_FreeSurface(glyphs);
        if (!img) continue;
        if (axisAligned) {
            // Whole target pixels: a glyph image between pixels would be blurred by the filter.
            cairo_user_to_device(cr, &x, &y);
            x = std::round(x);
            y = std::round(y);
            cairo_device_to_user(cr, &x, &y);
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1 / k, 1 / k);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    cairo_restore(cr);
}

}  // namespace platform
