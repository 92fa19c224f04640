#pragma once

#include <string>

#include "platform/Bitmap.h"

namespace vlork {

// Art drawn once into pixels: the game draws its terrain pieces and backgrounds this way so
// that a frame only composites bitmaps.
class RasterisedArt {
public:
    // A smoothed, pixel-snapped bitmap of the named clip at its current frame, with the
    // clip's origin at the bitmap's top-left corner, reaching to the drawing's right and
    // bottom edges. Null when there is no such clip or it draws nothing right of or below
    // its origin.
    static platform::BitmapPtr of(const std::string& clipName);
    // The same, over pixels drawn once per run for each name and shared by every bitmap
    // made of it (the art of a name never changes while the program runs).
    static platform::BitmapPtr shared(const std::string& clipName);
};

}  // namespace vlork
