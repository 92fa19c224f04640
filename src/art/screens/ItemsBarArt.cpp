// The items bar: a frame hung from the top of the screen with a window onto a row of block
// slots, an arrow at each end to scroll the row, and the slots themselves, one frame per
// block kind, each showing the kind's own block clip with its size factor on a tag.
//
// The game places the parts in the bar: the slot row at (72, 17), 64 px a slot, 343 px of it
// in view; the arrows at (18, 12) and (430, 12). The frame is drawn around that window.

#include <array>
#include <string>

#include "art/Pose.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"
#include "platform/Assets.h"

namespace art::screens {

namespace {

using platform::DisplayObjectPtr;
using platform::MovieClip;
using platform::TextAlign;

constexpr Rectangle BAR{0, 0, 476, 94};
constexpr Rectangle WINDOW{68, 11, 351, 72};
constexpr double ARROW_W = 28, ARROW_H = 70;

constexpr double SLOT = 60;
constexpr Point PICTURE_CENTRE{30, 27};
constexpr Rectangle TAG{30, 45, 28, 13};

enum class Shape { Circle, Triangle, Board, Square };
enum class Material { Wood, Ice, Stone };

struct Kind {
    const char* clip;
    Shape shape;
    Material material;
};

// In the order of the item clip's frames: circles, triangles, boards, squares; wood, ice,
// stone within each.
constexpr std::array<Kind, 12> kKinds{{
    {"WoodCircleMC", Shape::Circle, Material::Wood},       {"IceCircleMC", Shape::Circle, Material::Ice},
    {"StoneCircleMC", Shape::Circle, Material::Stone},     {"WoodTriangleMC", Shape::Triangle, Material::Wood},
    {"IceTriangleMC", Shape::Triangle, Material::Ice},     {"StoneTriangleMC", Shape::Triangle, Material::Stone},
    {"WoodBoardMC", Shape::Board, Material::Wood},         {"IceBoardMC", Shape::Board, Material::Ice},
    {"StoneBoardMC", Shape::Board, Material::Stone},       {"WoodSquareMC", Shape::Square, Material::Wood},
    {"IceSquareMC", Shape::Square, Material::Ice},         {"StoneSquareMC", Shape::Square, Material::Stone},
}};

// How a block of size factor 1 (drawn about its body's origin) sits in a slot. A board is
// laid across the slot's diagonal, so that it is long enough to read as a board.
struct Fit {
    double scale, rotation, dx, dy;
};

Fit fitOf(Shape shape) {
    switch (shape) {
        case Shape::Circle:
        case Shape::Square: return {44.0 / 60, 0, 0, 0};
        // The origin lies 40 px below the apex and 18 above the base.
        case Shape::Triangle: return {50.0 / 80, 0, 0, 11 * 50.0 / 80};
        case Shape::Board: return {58.0 / 280, -32, 0, 0};
    }
    return {1, 0, 0, 0};
}

std::uint32_t materialColour(Material m) {
    switch (m) {
        case Material::Wood: return mix(pal::Cocoa, pal::Honey, 0.3);
        case Material::Ice: return pal::Ice;
        case Material::Stone: return pal::SlateLight;
    }
    return pal::Slate;
}

// A plain block of the kind, for when its clip is missing: the body's outline in the
// material's colour, outlined as strongly as a block in the scene once it is scaled down.
void drawStandInBlock(Graphics& g, const Kind& k, double scale) {
    const double line = LINE / scale;
    const std::uint32_t colour = materialColour(k.material);
    Rectangle box{-30, -30, 60, 60};
    g.lineStyle(line, INK);
    shadedFill(g, colour, box);
    switch (k.shape) {
        case Shape::Circle: g.drawCircle(0, 0, 30); break;
        case Shape::Square: g.drawRoundRect(-30, -30, 60, 60, 8); break;
        case Shape::Triangle:
            box = {-40, -40, 80, 58};
            g.drawPolygon({{0, -40}, {40, 18}, {-40, 18}});
            break;
        case Shape::Board:
            box = {-140, -7.5, 280, 15};
            g.drawRect(box.x, box.y, box.width, box.height);
            break;
    }
    g.endFill();
    g.noLine();
    if (k.material == Material::Ice) highlight(g, around(box.x + box.width * 0.3, box.y + box.height * 0.25,
                                                         box.width * 0.16, box.height * 0.1));
    if (k.material == Material::Wood && k.shape != Shape::Board)
        mark(g,
             {{box.x + box.width * 0.25, box.y + box.height * 0.4},
              {box.right() - box.width * 0.2, box.y + box.height * 0.45}},
             line * 0.7, pal::CocoaDark, 0.6);
}

// The picture of one kind: its block clip at its first (undamaged) look, without a gem,
// or the stand-in where the clip does not exist.
DisplayObjectPtr blockPicture(const Kind& k) {
    const Fit fit = fitOf(k.shape);
    DisplayObjectPtr picture;
    if (platform::AssetRegistry::instance().has(k.clip)) picture = platform::createAsset(k.clip);
    if (auto* clip = dynamic_cast<MovieClip*>(picture.get())) {
        clip->gotoAndStop(1);
        if (auto gem = clip->getChildByName("gemMC")) gem->setVisible(false);
    } else if (!picture) {
        auto shape = std::make_shared<platform::Shape>();
        drawStandInBlock(shape->graphics(), k, fit.scale);
        picture = shape;
    }
    const Point at{PICTURE_CENTRE.x + fit.dx, PICTURE_CENTRE.y + fit.dy};
    picture->setScale(fit.scale);
    picture->setRotation(fit.rotation);
    picture->setPosition(at.x, at.y);
    if (k.shape != Shape::Board) return picture;
    // A board this small is a thin line: a dark bed under it keeps a pale one readable.
    auto framed = std::make_shared<platform::Sprite>();
    addShape(*framed, "bed", [&](Graphics& g) {
        const double half = 140 * fit.scale;
        mark(g, {polar(at, half, fit.rotation + 180), polar(at, half, fit.rotation)}, 8, pal::Night, 0.5);
    });
    framed->addChild(picture);
    return framed;
}

void drawSlot(Graphics& g) {
    g.lineStyle(DETAIL, INK, 0.8);
    g.beginGradientFill(platform::Gradient::linear(0, 0, 0, SLOT, {{0, mix(pal::WaterLight, pal::Sky, 0.25)},
                                                                    {1, pal::Water}}));
    g.drawRoundRect(0, 0, SLOT, SLOT, 10);
    g.endFill();
    g.lineStyle(1.5, pal::Frost, 0.5);
    g.drawRoundRect(3, 3, SLOT - 6, SLOT - 6, 8);
    g.noLine();
    g.beginFill(pal::Night, 0.25);
    g.drawEllipse(10, 44, 40, 9);
    g.endFill();
}

void drawTag(Graphics& g) {
    g.lineStyle(DETAIL, INK);
    g.beginFill(pal::Night, 0.85);
    g.drawRoundRect(TAG.x, TAG.y, TAG.width, TAG.height, TAG.height / 2);
    g.endFill();
    g.noLine();
}

}  // namespace

platform::MovieClipPtr itemSlot() {
    auto clip = posedClip(int(kKinds.size()));
    addShape(*clip, "slot", drawSlot);
    auto pictures = std::make_shared<platform::Sprite>();
    pictures->setName("blockPicture");
    clip->addChild(pictures);
    addShape(*clip, "tag", drawTag);
    clip->addChild(ui::textField("itemScaleTF", "1", 10.5, pal::Cream, true, TextAlign::Center,
                                 {TAG.x, TAG.y - 1.5, TAG.width, TAG.height + 3}));
    // Each kind's picture is made the first time its frame shows: a bar item keeps one frame.
    auto made = std::make_shared<std::array<DisplayObjectPtr, kKinds.size()>>();
    clip->setPoser([pictures, made](MovieClip&, int f) {
        const std::size_t shown = std::size_t(std::clamp(f, 1, int(kKinds.size())) - 1);
        if (!(*made)[shown]) (*made)[shown] = pictures->addChild(blockPicture(kKinds[shown]));
        for (std::size_t i = 0; i < made->size(); ++i)
            if (const auto& p = (*made)[i]) p->setAlpha(i == shown ? 1 : 0);
    });
    clip->gotoAndStop(1);
    return clip;
}

// The bar hangs from the top of the screen on two ropes.
platform::MovieClipPtr itemsBarBase() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "ropes", [](Graphics& g) {
        for (double x : {BAR.width * 0.22, BAR.width * 0.78}) {
            limb(g, {x, -46}, {x, 8}, 6, pal::Cocoa);
            mark(g, {{x - 1, -40}, {x - 1, 4}}, DETAIL, pal::HoneyLight, 0.5);
        }
    });
    return clip;
}

// Behind the row: the bar's shadow and the dark of its window.
platform::MovieClipPtr itemsBarBackground() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "backdrop", [](Graphics& g) {
        ui::panelShadow(g, BAR, 16);
        g.noLine();
        g.beginGradientFill(platform::Gradient::linear(0, WINDOW.y, 0, WINDOW.bottom(),
                                                       {{0, pal::Night}, {1, mix(pal::Night, pal::WaterDeep, 0.5)}}));
        g.drawRoundRect(WINDOW.x - 4, WINDOW.y - 4, WINDOW.width + 8, WINDOW.height + 8, 12);
        g.endFill();
        for (int i = 0; i < 7; ++i)
            sparkle(g, {WINDOW.x + 24 + i * 52.0, WINDOW.y + 14 + (i % 3) * 20.0}, 3.5, pal::IceLight, 0.18);
    });
    return clip;
}

// In front of the row: the frame around the window, which hides the slots scrolled past it.
platform::MovieClipPtr itemsBarRim() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "frame", [](Graphics& g) {
        ui::framedPanel(g, BAR, WINDOW, ui::PanelTone::Night, 16, 8);
        g.lineStyle(3, pal::Night, 0.45);
        g.drawRoundRect(WINDOW.x - 1.5, WINDOW.y - 1.5, WINDOW.width + 3, WINDOW.height + 3, 9);
        g.noLine();
    });
    return clip;
}

// A tall arrow button with its top-left corner at its origin.
platform::SimpleButtonPtr scrollButton(double degrees) {
    return buttonFromTopLeft(
        ui::pillButton(ARROW_W, ARROW_H, pal::Honey,
                       [degrees](Graphics& g, double s) { arrow(g, {0, 0}, s, degrees, pal::Cream); }, 20),
        ARROW_W / 2, ARROW_H / 2);
}

}  // namespace art::screens
