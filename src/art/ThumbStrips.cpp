#include "art/ThumbStrips.h"

#include "art/Pose.h"
#include "art/Style.h"
#include "platform/Assets.h"

namespace art {

namespace {

// `side` is +1 for the left strip (drawn to the right of its origin), -1 for the right one.
platform::MovieClipPtr thumbStrip(double side) {
    auto clip = posedClip(1);
    Graphics& g = clip->graphics();
    const double w = THUMB_STRIP_WIDTH, h = THUMB_STRIP_HEIGHT, r = 22, pad = LINE / 2;
    // x measured inward from the screen edge.
    auto X = [side](double inward) { return side * inward; };

    // Frosted glass, flush with the screen edge and rounded on the inner side; light enough
    // for the scene to show through.
    g.noLine();
    g.beginGradientFill(platform::Gradient::linear(X(0), 0, X(w), 0,
                                                   {{0, pal::Frost, 0.42}, {1, pal::IceLight, 0.22}}));
    g.moveTo(X(0), 0);
    g.lineTo(X(w - r), 0);
    g.curveTo(X(w), 0, X(w), r);
    g.lineTo(X(w), h - r);
    g.curveTo(X(w), h, X(w - r), h);
    g.lineTo(X(0), h);
    g.closePath();
    g.endFill();
    // The inner rim; the outline stays inside the strip's 300 px.
    g.lineStyle(LINE, INK, 0.45);
    g.moveTo(X(pad), pad);
    g.lineTo(X(w - r), pad);
    g.curveTo(X(w - pad), pad, X(w - pad), r);
    g.lineTo(X(w - pad), h - r);
    g.curveTo(X(w - pad), h - pad, X(w - r), h - pad);
    g.lineTo(X(pad), h - pad);
    g.noLine();
    g.lineStyle(LINE * 1.5, pal::Snow, 0.45);
    g.moveTo(X(w - r), pad + 3);
    g.curveTo(X(w - pad - 3), pad + 3, X(w - pad - 3), r);
    g.lineTo(X(w - pad - 3), h * 0.45);
    g.noLine();

    // Band dividers.
    for (double y : {100.0, 200.0}) {
        g.lineStyle(LINE, pal::Snow, 0.55);
        g.moveTo(X(14), y);
        g.lineTo(X(w - 14), y);
        g.lineStyle(LINE, INK, 0.18);
        g.moveTo(X(14), y + LINE);
        g.lineTo(X(w - 14), y + LINE);
        g.noLine();
    }

    // A round button under each arrow: up, up and inward-out (away from the screen centre
    // on this side), and sideways toward the edge.
    const double cx = w / 2;
    double dirs[3] = {-90, side > 0 ? -135.0 : -45.0, side > 0 ? 180.0 : 0.0};
    for (int band = 0; band < 3; ++band) {
        Point c{X(cx), 50.0 + 100 * band};
        outline(g, LINE, INK);
        platform::Gradient disc = softShade(pal::Frost, around(c.x, c.y, 30, 30));
        for (auto& stop : disc.stops) stop.alpha = 0.55;
        g.beginGradientFill(disc);
        g.drawCircle(c.x, c.y, 30);
        g.endFill();
        g.noLine();
        g.beginFill(pal::Snow, 0.35);
        g.drawEllipse(c.x - 18, c.y - 24, 24, 12);
        g.endFill();
        arrow(g, c, 38, dirs[band], pal::Honey);
        highlight(g, around(c.x - 4, c.y - 4, 4, 2.4), 0.5);
    }
    return clip;
}

}  // namespace

void registerThumbStrips() {
    auto& reg = platform::AssetRegistry::instance();
    reg.add("ThumbControllerLeftMC", [] { return thumbStrip(1); });
    reg.add("ThumbControllerRightMC", [] { return thumbStrip(-1); });
}

}  // namespace art
