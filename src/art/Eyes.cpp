/*
 * Draws one eye per call into the caller's Graphics, either as filled ellipses or as stroked ink
 * marks. The measurements are set for an eye 10.5 tall and multiplied by one factor, so the same
 * shapes serve a head of another size. It keeps no state: blinking, looking and spinning come from
 * the EyeLook the caller passes in each time.
 */
#include "art/Eyes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/Style.h"

namespace art {

namespace {
// The hero's eye, whose proportions every other eye shares.
constexpr double HERO_EYE_H = 10.5;
}  // namespace

void drawEye(Graphics& g, Point c, double height, double wk, const EyeLook& e, bool nearSide) {
    // A height of 21 gives k = 2, and with wk = 1 a width of 16.4.
    const double k = height / HERO_EYE_H;
    const double w = 8.2 * k * wk, h = height;
    const double heavy = DETAIL * 1.4;
    Eyes kind = e.kind;
    // A nearly shut oval would be a sliver, so below 0.3 the closed mark replaces it; the other
    // kinds ignore `open`.
    if (kind == Eyes::Open && e.open < 0.3) kind = Eyes::Closed;
    switch (kind) {
        case Eyes::Open: {
            double hh = h * std::clamp(e.open, 0.0, 1.0);
            g.noLine();
            g.beginFill(INK);
            g.drawEllipse(c.x - w / 2, c.y - hh / 2, w, hh);
            g.endFill();
            // The glints grow from nothing at the 0.3 threshold to full size at 1, so they do not
            // pop in as the lid rises; at 0.65 they are half size.
            double glint = std::clamp((e.open - 0.3) / 0.7, 0.0, 1.0) * k;
            highlight(g, around(c.x + w * 0.17, c.y - hh * 0.2, 1.9 * glint, 2.1 * glint), 1);
            highlight(g, around(c.x - w * 0.2, c.y + hh * 0.24, 0.9 * glint, 0.9 * glint), 0.9);
            break;
        }
        case Eyes::Closed:
            mark(g, {{c.x - w / 2, c.y - 0.5 * k}, {c.x, c.y + 2 * k}, {c.x + w / 2, c.y - 0.5 * k}}, heavy);
            break;
        case Eyes::Happy:
            mark(g, {{c.x - w / 2, c.y + 1.5 * k}, {c.x, c.y - 2.5 * k}, {c.x + w / 2, c.y + 1.5 * k}}, heavy);
            break;
        case Eyes::Squeeze: {
            double s = nearSide ? 1 : -1;
            // The sharp curve keeps the corner of the chevron, which points right for the near
            // side and left for the other.
            mark(g, {{c.x - s * w / 2, c.y - 3.6 * k}, {c.x + s * w / 2, c.y}, {c.x - s * w / 2, c.y + 3.6 * k}}, heavy,
                 INK, 1, Curve::Sharp);
            break;
        }
        case Eyes::Dizzy: {
            std::vector<Point> spiral;
            double turn = nearSide ? 1 : -1;
            // The radius grows with t from the centre while the angle runs through two full turns;
            // a whole cycle of spin gives the same spiral again.
            for (int i = 0; i <= 24; ++i) {
                double t = i / 24.0;
                double a = turn * (t * 4 * std::numbers::pi + e.spin * 2 * std::numbers::pi);
                spiral.push_back({c.x + std::cos(a) * 4.6 * k * t * wk, c.y + std::sin(a) * 4.6 * k * t});
            }
            mark(g, spiral, DETAIL * 1.1);
            break;
        }
        case Eyes::Cross: {
            double r = 3.4 * k;
            mark(g, {{c.x - r * wk, c.y - r}, {c.x + r * wk, c.y + r}}, heavy);
            mark(g, {{c.x - r * wk, c.y + r}, {c.x + r * wk, c.y - r}}, heavy);
            break;
        }
        case Eyes::Wide: {
            outline(g, DETAIL);
            g.beginFill(pal::Snow);
            g.drawEllipse(c.x - w * 0.62, c.y - h * 0.58, w * 1.24, h * 1.16);
            g.endFill();
            g.noLine();
            // The sideways look is clamped, so the pupil's centre shifts by at most 1.6 k,
            // narrowed with the head by wk.
            Point pupil{c.x + 1.6 * k * std::clamp(e.look.x, -1.0, 1.0) * wk, c.y + 1.8 * k * e.look.y};
            g.beginFill(INK);
            g.drawEllipse(pupil.x - 2.4 * k * wk, pupil.y - 2.8 * k, 4.8 * k * wk, 5.6 * k);
            g.endFill();
            highlight(g, around(pupil.x + 0.8 * k, pupil.y - 1 * k, 0.9 * k, 0.9 * k), 1);
            break;
        }
    }
}

}  // namespace art
