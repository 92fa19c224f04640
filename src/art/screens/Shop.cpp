// The shop: a board under the HUD's shop button with the four pieces of winter clothing.
// Each piece is a clip of three frames, drawn about its centre so that it grows in place
// under the pointer: 1 for sale and affordable, 2 for sale but too dear, 3 owned. The price
// fields (`priceTF` on frame 1, `dearPriceTF` on frame 2) are left for the game to fill.

#include <array>
#include <functional>
#include <string>

#include "art/Pose.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"

namespace art::screens {

namespace {

using platform::MovieClip;
using platform::TextAlign;

// The colours the hero wears them in.
constexpr std::uint32_t MUFF = pal::Berry, BAND = pal::BerryDark, SCARF = pal::Berry, STRIPE = pal::Cream;
constexpr std::uint32_t MITTEN = pal::Ember, BOOT = pal::Cocoa, FUR = pal::Cream;

// A piece out of reach is drawn in the cold greys of the snow.
using Tint = std::function<std::uint32_t(std::uint32_t)>;
std::uint32_t inColour(std::uint32_t c) { return c; }
std::uint32_t inGrey(std::uint32_t c) { return mix(c, pal::SlateLight, 0.72); }

void drawEarmuffs(Graphics& g, const Tint& t) {
    const std::vector<Point> band{{-23, 6}, {-20, -14}, {-8, -25}, {8, -25}, {20, -14}, {23, 6}};
    mark(g, band, 5 + 2 * LINE, INK);
    mark(g, band, 5, t(BAND));
    for (double x : {-23.0, 23.0}) {
        fluffy(g, {x, 9}, 13, 11, t(MUFF), Finish::Shaded, 0.14);
        highlight(g, around(x - 4, 4, 4, 2.6), 0.7);
    }
}

void drawScarf(Graphics& g, const Tint& t) {
    // A loop seen from the front with its two tails hanging from the knot.
    for (const auto& [top, bottom] : {std::pair{Point{6, -6}, Point{0, 26}}, std::pair{Point{12, -6}, Point{20, 24}}}) {
        limb(g, top, bottom, 11, t(SCARF));
        for (double k : {0.45, 0.75}) {
            const Point a = lerp(top, bottom, k);
            mark(g, {{a.x - 4.5, a.y}, {a.x + 4.5, a.y}}, 2.6, t(STRIPE), 1, Curve::Sharp);
        }
        for (double dx : {-3.0, 0.0, 3.0}) mark(g, {{bottom.x + dx, bottom.y + 4}, {bottom.x + dx, bottom.y + 9}}, 1.6, t(SCARF));
    }
    outline(g);
    g.beginGradientFill(platform::Gradient::linear(0, -24, 0, -2, {{0, lighter(t(SCARF), 0.25)}, {1, t(SCARF)}}));
    g.drawEllipse(-27, -24, 54, 22);
    g.drawEllipse(-17, -19, 34, 10);
    g.endFill();
    for (double x : {-14.0, 2.0, 17.0}) mark(g, {{x - 1, -23}, {x + 1, -18.5}}, 3, t(STRIPE), 1, Curve::Sharp);
    blob(g, around(9, -4, 7, 6), t(SCARF));
}

void drawMitten(Graphics& g, const Tint& t, double cx, double side) {
    blob(g, around(cx + side * 11, -4, 5.5, 7.5), t(MITTEN));
    blob(g, {cx - 11, -20, 22, 32}, t(MITTEN));
    highlight(g, around(cx - 4, -12, 3.5, 5), 0.5);
    roundBox(g, {cx - 13, 10, 26, 10}, 5, t(FUR));
}

void drawMittens(Graphics& g, const Tint& t) {
    drawMitten(g, t, -14, -1);
    drawMitten(g, t, 14, 1);
}

void drawBoot(Graphics& g, const Tint& t, double cx) {
    const double k = 1.9;
    std::vector<Point> shape;
    for (Point p : std::vector<Point>{{-8.5, -1.5}, {-8.6, -9}, {-6, -12.5}, {3.5, -12.5}, {5, -8}, {9.5, -5.5},
                                      {10, -1.5}, {6, 0.7}, {-4, 0.7}})
        shape.push_back({cx + p.x * k, 14 + p.y * k});
    blob(g, shape, t(BOOT));
    highlight(g, around(cx + 5.5 * k, 14 - 5.5 * k, 4, 2.2), 0.45);
    roundBox(g, {cx - 9.4 * k, 14 - 2.6 * k, 20 * k, 3.6 * k}, 3, darker(t(BOOT), 0.3), Finish::Flat);
    roundBox(g, {cx - 10 * k, 14 - 15 * k, 16.5 * k, 5.2 * k}, 4, t(FUR));
}

void drawBoots(Graphics& g, const Tint& t) {
    drawBoot(g, t, -20);
    drawBoot(g, t, 19);
}

struct Piece {
    const char* clip;
    const char* name;
    void (*draw)(Graphics&, const Tint&);
};

constexpr std::array<Piece, 4> PIECES{{
    {"earmuffsMC", "Earmuffs", drawEarmuffs},
    {"scarfMC", "Scarf", drawScarf},
    {"mittensMC", "Mittens", drawMittens},
    {"bootsMC", "Boots", drawBoots},
}};

constexpr Rectangle CARD{-44, -46, 88, 92};
constexpr Rectangle TAG{-35, 21, 70, 21};
constexpr double PIECE_SCALE = 0.68;

enum class Offer { ForSale, TooDear, Owned };

void drawCard(Graphics& g, Offer offer) {
    const std::uint32_t rim = offer == Offer::ForSale ? pal::Honey : offer == Offer::Owned ? pal::Pine : pal::SlateLight;
    g.noLine();
    g.beginFill(INK, 0.22);
    g.drawRoundRect(CARD.x + 2, CARD.y + 4, CARD.width, CARD.height, 14);
    g.endFill();
    g.lineStyle(3, rim);
    g.beginGradientFill(platform::Gradient::linear(
        0, CARD.y, 0, CARD.bottom(),
        offer == Offer::TooDear ? std::vector<platform::GradientStop>{{0, pal::SnowShade}, {1, pal::SnowDeep}}
                                : std::vector<platform::GradientStop>{{0, pal::Snow}, {1, pal::IceLight}}));
    g.drawRoundRect(CARD.x, CARD.y, CARD.width, CARD.height, 14);
    g.endFill();
    g.noLine();
    outline(g, DETAIL);
    g.drawRoundRect(CARD.x - 1.5, CARD.y - 1.5, CARD.width + 3, CARD.height + 3, 15);
}

void drawTag(Graphics& g, Offer offer) {
    const std::uint32_t colour = offer == Offer::ForSale ? pal::Honey : offer == Offer::Owned ? pal::Pine : pal::Slate;
    roundBox(g, TAG, TAG.height / 2, colour);
    if (offer != Offer::Owned) return;
    const std::vector<Point> tick{{TAG.x + 9, TAG.y + 10}, {TAG.x + 14, TAG.y + 15}, {TAG.x + 22, TAG.y + 5}};
    mark(g, tick, 3 + 2 * LINE, INK, 1, Curve::Sharp);
    mark(g, tick, 3, pal::Cream, 1, Curve::Sharp);
}

std::shared_ptr<platform::Sprite> face(const Piece& piece, Offer offer) {
    auto s = std::make_shared<platform::Sprite>();
    addShape(*s, "card", [offer](Graphics& g) { drawCard(g, offer); });
    addShape(*s, "piece", [&piece, offer](Graphics& g) {
        const Tint tint = offer == Offer::TooDear ? Tint(inGrey) : Tint(inColour);
        piece.draw(g, tint);
    });
    place(*s->getChildByName("piece"), {0, -2, 0, PIECE_SCALE, PIECE_SCALE});
    s->addChild(ui::textField("nameTF", piece.name, 12, offer == Offer::TooDear ? pal::Slate : INK, true,
                              TextAlign::Center, {CARD.x, CARD.y + 5, CARD.width, 18}));
    addShape(*s, "tag", [offer](Graphics& g) { drawTag(g, offer); });
    if (offer == Offer::Owned) {
        s->addChild(ui::textField("wornTF", "Worn", 13, pal::Cream, true, TextAlign::Left,
                                  {TAG.x + 25, TAG.y + 2, TAG.width - 26, 18}));
        return s;
    }
    auto mark = addShape(*s, "mark", [offer](Graphics& g) {
        if (offer == Offer::ForSale)
            ui::iconGem(g, 12);
        else
            ui::iconLock(g, 13);
    });
    mark->setPosition(TAG.x + 16, TAG.y + TAG.height / 2);
    // The game writes its price in.
    s->addChild(ui::textField(offer == Offer::ForSale ? "priceTF" : "dearPriceTF", "", 15,
                              offer == Offer::ForSale ? INK : pal::Frost, true, TextAlign::Left,
                              {TAG.x + 29, TAG.y + 1, TAG.width - 30, 20}));
    return s;
}

platform::MovieClipPtr shopItem(const Piece& piece) {
    auto clip = posedClip(3);
    clip->setName(piece.clip);
    std::array<std::shared_ptr<platform::Sprite>, 3> faces{face(piece, Offer::ForSale), face(piece, Offer::TooDear),
                                                          face(piece, Offer::Owned)};
    const std::array<const char*, 3> names{"forSale", "tooDear", "owned"};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        faces[i]->setName(names[i]);
        faces[i]->setMouseChildren(false);
        clip->addChild(faces[i]);
    }
    clip->setPoser([faces](MovieClip&, int frame) {
        for (std::size_t i = 0; i < faces.size(); ++i) faces[i]->setAlpha(int(i) + 1 == frame ? 1 : 0);
    });
    clip->gotoAndStop(1);
    clip->setButtonMode(true);
    // Resting a little faded; the one under the pointer comes forward.
    clip->setAlpha(0.8);
    return clip;
}

// The board hangs under the HUD's shop button. It is a single low row, and the pieces stand
// right of where the left thumb strip comes, which is stacked over the shop from the second
// level on: on a screen 768 px high the strip begins below the board, and on a lower one it
// covers only the board's words.
constexpr Rectangle SHOP_BOARD{0, 14, 492, 158};
constexpr double FIRST_PIECE_X = 146, PIECE_STEP = 96, PIECE_Y = SHOP_BOARD.y + 98;

}  // namespace

platform::MovieClipPtr shopScreen() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "board", [](Graphics& g) { ui::panel(g, SHOP_BOARD, ui::PanelTone::Frost, 20); });
    auto title = ui::outlinedText("Winter shop", 20, pal::Cream, {SHOP_BOARD.x + 14, SHOP_BOARD.y + 12, 200, 30},
                                  TextAlign::Left);
    title->setName("title");
    clip->addChild(title);
    auto hint = ui::textField("hintTF", "Warm clothes soften every hit.", 13, pal::Slate, false,
                              TextAlign::Left, {SHOP_BOARD.x + 14, SHOP_BOARD.y + 56, 84, 90});
    hint->setWordWrap(true);
    clip->addChild(hint);
    for (std::size_t i = 0; i < PIECES.size(); ++i) {
        auto item = shopItem(PIECES[i]);
        item->setPosition(SHOP_BOARD.x + FIRST_PIECE_X + double(i) * PIECE_STEP, PIECE_Y);
        clip->addChild(item);
    }
    return clip;
}

}  // namespace art::screens
