#pragma once

namespace art {

// The two thumb strips at the screen's side edges: 300 px tall, THUMB_STRIP_WIDTH wide, in
// three bands of 100 px (jump, diagonal jump, walk). The left strip lies right of its origin,
// the right strip left of it, since its origin stands on the right screen edge.
inline constexpr double THUMB_STRIP_WIDTH = 92;
inline constexpr double THUMB_STRIP_HEIGHT = 300;

void registerThumbStrips();

}  // namespace art
