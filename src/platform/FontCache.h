#pragma once

typedef struct _TTF_Font TTF_Font;

namespace platform::FontCache {

// DejaVu Sans at a size in pixels, regular or bold, opened once and kept. Null when the face
// cannot be loaded; that is said once on stderr.
TTF_Font* get(int pixelSize, bool bold);

// Where the faces are looked for: the directory in VLORK_FONT_DIR, then the system's.
inline constexpr const char* SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu";

}  // namespace platform::FontCache
