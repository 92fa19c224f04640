/*
 * Draws small stars once as named shapes of a clip, then moves them by transform and alpha alone,
 * so an animation can call orbit for each frame without redrawing them.
 */
#include "art/DizzyStars.h"

#include <cmath>
#include <numbers>

#include "art/Style.h"

namespace art {

std::shared_ptr<platform::Shape> addDizzyStar(platform::MovieClip& clip, const std::string& name, double r) {
    return addShape(clip, name, [r](Graphics& g) {
        star(g, {0, 0}, r, r * 0.5, 5, pal::Honey, -90, Finish::Fine);
        highlight(g, around(-r * 0.2, -r * 0.25, r * 0.22, r * 0.16), 0.8);
    });
}

std::vector<std::shared_ptr<platform::Shape>> addDizzyStars(platform::MovieClip& clip,
                                                            const std::vector<double>& radii) {
    std::vector<std::shared_ptr<platform::Shape>> stars;
    for (std::size_t k = 0; k < radii.size(); ++k)
        stars.push_back(addDizzyStar(clip, "star" + std::to_string(k + 1), radii[k]));
    return stars;
}

void orbit(const std::vector<std::shared_ptr<platform::Shape>>& stars, Point centre, double rx, double ry, double turns,
           double alpha) {
    const double tau = 2 * std::numbers::pi;
    for (std::size_t k = 0; k < stars.size(); ++k) {
        // Three stars at turns 0.25 stand at 90, 210 and 330 degrees. An empty list never reaches
        // this division.
        double a = tau * (turns + double(k) / stars.size());
        // Screen y grows downward, so the bottom of the ellipse has sine 1 and counts as nearest;
        // at the top, depth 0 leaves scale 0.75.
        double depth = (std::sin(a) + 1) / 2;  // 1 nearest
        Xform t{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a), std::fmod(turns * 360 + k * 40, 360),
                0.75 + 0.25 * depth, 0.75 + 0.25 * depth};
        place(*stars[k], t, alpha * (0.65 + 0.35 * depth));
    }
}

}  // namespace art
