// The numbers that float up from a knocked-out critter (its score) and from the hero when it
// is hurt (the damage). The game writes the number into the pop-up's text field; the badge
// beside it says which kind of number it is, in the HUD's own icons: the score's star and
// the hit points' heart.

#include <cairo.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>

#include "art/Pose.h"
#include "art/screens/ScreenKit.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/TextField.h"

namespace art::critters {

namespace {

// A text field whose characters have a dark rim and a drop below them, so a number reads
// over snow, sky and rock alike; a light halo inside the rim keeps a dark red number clear
// of a night sky. The rims are drawn from the field's own text, so they follow whatever the
// game writes.
class RimmedTextField : public platform::TextField {
public:
    RimmedTextField(double rim, std::uint32_t haloColour = 0, double halo = 0)
        : rim_(rim + halo), halo_(halo), haloColour_(haloColour) {}

    platform::Rectangle contentBounds() const override {
        platform::Rectangle b = TextField::contentBounds();
        return {b.x - rim_, b.y - rim_, b.width + 2 * rim_, b.height + rim_ * 3};
    }

    void drawContent(cairo_t* cr, const platform::ColorTransform& ct) const override;

private:
    double rim_, halo_;
    std::uint32_t haloColour_;
};

// Turns any colour into `rgb`, then applies `ct`.
platform::ColorTransform solid(std::uint32_t rgb, const platform::ColorTransform& ct) {
    platform::ColorTransform c;
    c.redMultiplier = c.greenMultiplier = c.blueMultiplier = 0;
    c.redOffset = (rgb >> 16) & 0xff, c.greenOffset = (rgb >> 8) & 0xff, c.blueOffset = rgb & 0xff;
    return ct.concat(c);
}

void RimmedTextField::drawContent(cairo_t* cr, const platform::ColorTransform& ct) const {
    auto copyAt = [&](double dx, double dy, const platform::ColorTransform& colour) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        TextField::drawContent(cr, colour);
        cairo_restore(cr);
    };
    auto ring = [&](double r, const platform::ColorTransform& colour) {
        for (int i = 0; i < 12; ++i) {
            double a = i * std::numbers::pi / 6;
            copyAt(std::cos(a) * r, std::sin(a) * r, colour);
        }
    };
    const platform::ColorTransform ink = solid(INK, ct);
    copyAt(0, rim_ * 1.6, ink);
    ring(rim_, ink);
    if (halo_ > 0) ring(halo_, solid(haloColour_, ct));
    TextField::drawContent(cr, ct);
}

constexpr double TEXT_SIZE = 24, BOX_W = 110, BOX_H = 36;
constexpr double BADGE = 22;  // the icon's size; the number starts right after it

// A badge at the left and a number beside it, the whole centred near the origin for numbers
// of two or three digits.
platform::MovieClipPtr popUp(const std::string& field, std::shared_ptr<RimmedTextField> tf, std::uint32_t colour,
                             const ui::Icon& badge, const std::function<void(Graphics&)>& glow) {
    auto clip = posedClip(1);
    addShape(*clip, "glow", glow);
    auto icon = addShape(*clip, "badge", [&](Graphics& g) { badge(g, BADGE); });
    icon->setPosition(-30, 0);
    tf->setName(field);
    platform::TextFormat f;
    f.size = TEXT_SIZE;
    f.color = colour;
    f.bold = true;
    f.align = platform::TextAlign::Left;
    tf->setFormat(f);
    tf->setBoxSize(BOX_W, BOX_H);
    tf->setPosition(-30 + BADGE * 0.7, -BOX_H / 2);
    tf->setMouseEnabled(false);
    clip->addChild(tf);
    return clip;
}

platform::MovieClipPtr scorePop() {
    return popUp("scoreTF", std::make_shared<RimmedTextField>(2.2), pal::HoneyLight, ui::iconStar, [](Graphics& g) {
        // Twinkles around the star: a cheerful little burst.
        for (auto [x, y, r] :
             {std::tuple{-44.0, -12.0, 5.0}, std::tuple{-18.0, -15.0, 4.0}, std::tuple{-40.0, 12.0, 3.5}})
            sparkle(g, {x, y}, r, pal::HoneyLight, 0.95);
    });
}

// The heart of the hit points with a crack through it.
void crackedHeart(Graphics& g, double s) {
    ui::iconHeart(g, s);
    mark(g, {{-s * 0.02, -s * 0.3}, {s * 0.1, -s * 0.08}, {-s * 0.1, s * 0.1}, {s * 0.04, s * 0.36}}, DETAIL * 1.2, INK,
         1, Curve::Sharp);
}

platform::MovieClipPtr damagePop() {
    return popUp("damageTF", std::make_shared<RimmedTextField>(1.8, pal::Cream, 1.5), pal::Berry, crackedHeart,
                 [](Graphics& g) {
                     // Two short strokes of a jolt beside the heart.
                     for (double a : {-150.0, 150.0}) {
                         Point c{-30, 0};
                         mark(g, {polar(c, 13, a), polar(c, 18, a)}, DETAIL * 1.6, pal::Berry, 0.9);
                     }
                     mark(g, {polar({-30, 0}, 13, -90), polar({-30, 0}, 17, -90)}, DETAIL * 1.6, pal::Berry, 0.9);
                 });
}

}  // namespace

void registerPopUpArt() {
    auto& reg = platform::AssetRegistry::instance();
    reg.add("ScorePopMC", [] { return scorePop(); });
    reg.add("DamagePopMC", [] { return damagePop(); });
}

}  // namespace art::critters
