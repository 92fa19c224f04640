#pragma once

// The little stars that circle a dazed head: the hero's knock-out and stun, and every
// critter's knock-out.

#include <memory>
#include <string>
#include <vector>

#include "art/Pose.h"

namespace art {

// A star of radius `r` drawn about its own origin, added to `clip` under `name`.
std::shared_ptr<platform::Shape> addDizzyStar(platform::MovieClip& clip, const std::string& name, double r);
// Three stars of the given radii, named star1, star2, ...
std::vector<std::shared_ptr<platform::Shape>> addDizzyStars(platform::MovieClip& clip,
                                                            const std::vector<double>& radii);

// Places the stars evenly on an ellipse about `centre`, `turns` of a full circle along;
// those on the far side (the top half) are smaller and dimmer.
void orbit(const std::vector<std::shared_ptr<platform::Shape>>& stars, Point centre, double rx, double ry, double turns,
           double alpha);

}  // namespace art
