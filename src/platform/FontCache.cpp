/*
 * Hands out open font faces by pixel size and weight from one process-wide cache. A request starts
 * the font library if needed, resolves the weight to a file path, then looks up the size and path
 * among the open fonts and opens the file on a miss. Failures are remembered, so neither a failed
 * start nor a missing or unreadable face is tried again. The cache owns the fonts it returns, and
 * a later call may close one to make room.
 */
#include "platform/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::FontCache {

namespace {

// A text field tweened through many scales would otherwise open a face per size.
constexpr std::size_t MAX_OPEN_FONTS = 24;

// An unset or empty VLORK_FONT_DIR is skipped. The error_code overload makes an unreadable
// directory count as "not here" instead of throwing.
std::string findFace(const char* file) {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("VLORK_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back(SYSTEM_FONT_DIR);
    for (const auto& dir : dirs) {
        std::error_code ec;
        auto p = dir / file;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

class Cache {
public:
    Cache() = default;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    // Fonts must be closed while the library is still running, so TTF_Quit() comes last.
    ~Cache() {
        for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
        if (ready_) TTF_Quit();
    }

    TTF_Font* get(int px, bool bold) {
        if (!init()) return nullptr;
        Face& face = this->face(bold);
        if (face.path.empty() || face.broken) return nullptr;
        // Clamping comes before the key is built, so requests for 600 and 900 share the one entry
        // for 512.
        px = std::clamp(px, 1, 512);
        ++useClock_;
        // Keyed by path rather than by weight: when bold falls back to the regular file, both
        // weights share one open font per size.
        auto key = std::pair{px, face.path};
        if (auto it = fonts_.find(key); it != fonts_.end()) {
            it->second.lastUse = useClock_;
            return it->second.font;
        }
        TTF_Font* font = TTF_OpenFont(face.path.c_str(), px);
        if (!font) {
            std::fprintf(stderr, "vlork: cannot open the font %s (%s); its text is not drawn\n", face.path.c_str(),
                         TTF_GetError());
            face.broken = true;
            return nullptr;
        }
        // Evicting only after a successful open means a failed one costs no cached font. With 24
        // open, one goes before the new one enters, so the limit holds.
        if (fonts_.size() >= MAX_OPEN_FONTS) evictLeastUsed();
        fonts_[key] = {font, useClock_};
        return font;
    }

private:
    struct Face {
        bool resolved = false;
        bool broken = false;
        std::string path;
    };
    struct Open {
        TTF_Font* font;
        std::uint64_t lastUse;
    };

    bool init() {
        if (ready_) return true;
        if (initFailed_) return false;
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "vlork: cannot start the font library (%s); text is not drawn\n", TTF_GetError());
            initFailed_ = true;
            return false;
        }
        ready_ = true;
        return true;
    }

    Face& face(bool bold) {
        Face& f = faces_[bold ? 1 : 0];
        if (f.resolved) return f;
        // Set before the search, so a missing file is looked for and reported only once.
        f.resolved = true;
        const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        f.path = findFace(file);
        if (!f.path.empty()) return f;
        if (bold) {
            // Bold text in the regular face reads better than no text.
            f.path = face(false).path;
            if (!f.path.empty()) std::fprintf(stderr, "vlork: font %s not found; bold text uses the regular face\n", file);
        } else {
            std::fprintf(stderr, "vlork: font %s not found (looked in VLORK_FONT_DIR and %s); text is not drawn\n",
                         file, SYSTEM_FONT_DIR);
        }
        return f;
    }

    // Needs a non-empty map, which the size check in get() ensures. The clock rises with each
    // lookup, so no two entries tie.
    void evictLeastUsed() {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }

    bool ready_ = false;
    bool initFailed_ = false;
    Face faces_[2];
    std::map<std::pair<int, std::string>, Open> fonts_;
    std::uint64_t useClock_ = 0;
};

}  // namespace

TTF_Font* get(int pixelSize, bool bold) {
    static Cache cache;
    return cache.get(pixelSize, bold);
}

}  // namespace platform::FontCache
