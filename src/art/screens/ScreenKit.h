#pragma once

// The parts the screens and the HUD are built from: panels, buttons with their three states,
// icons, text fields and the game's lettering. Everything is drawn in the style of
// art/Style.h; the interface carries the warm colours, the world the cool ones.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/Style.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/SimpleButton.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace art::ui {

using Icon = std::function<void(Graphics&, double size)>;

// --- panels ---
enum class PanelTone { Frost, Night };
// A rounded board with snow lying along its top edge.
void panel(Graphics& g, const Rectangle& box, PanelTone tone, double radius = 18);
// A panel's board with a window cut through it, for frames laid over what they show; its
// shadow, which would cover the window, is drawn apart by `panelShadow` on a lower layer.
void framedPanel(Graphics& g, const Rectangle& box, const Rectangle& window, PanelTone tone, double radius = 18,
                 double windowRadius = 8);
void panelShadow(Graphics& g, const Rectangle& box, double radius = 18);
// A sunken strip inside a panel, for counters and rows.
void well(Graphics& g, const Rectangle& box, PanelTone tone, double radius = 8);

// --- text ---
std::shared_ptr<platform::TextField> textField(const std::string& name, const std::string& text, double size,
                                               std::uint32_t colour, bool bold, platform::TextAlign align,
                                               const Rectangle& box);
// Bold text with a dark rim and a drop shadow: titles over pictures.
std::shared_ptr<platform::Sprite> outlinedText(const std::string& text, double size, std::uint32_t fill,
                                               const Rectangle& box, platform::TextAlign align =
                                                   platform::TextAlign::Center);

// --- buttons ---
// A round button of radius r; the icon is drawn on it at `iconSize`.
platform::SimpleButtonPtr roundButton(double r, std::uint32_t colour, const Icon& icon, double iconSize);
// A wide rounded button centred on its origin, with an icon and an optional label.
platform::SimpleButtonPtr pillButton(double w, double h, std::uint32_t colour, const Icon& icon, double iconSize,
                                     const std::string& label = "");

// --- icons: drawn about (0, 0) within `s` of it, light on the button's colour ---
void iconPlay(Graphics& g, double s);
void iconNext(Graphics& g, double s);
void iconRetry(Graphics& g, double s);
void iconUndo(Graphics& g, double s);
void iconSweep(Graphics& g, double s);
void iconCheck(Graphics& g, double s);
// An arc about c from one angle to another (degrees, 0 = right, 90 = down) with an arrowhead
// at its end, in the weight of an icon of size s.
void arcArrow(Graphics& g, Point c, double r, double fromDeg, double toDeg, double s);
void iconMap(Graphics& g, double s);
void iconClose(Graphics& g, double s);
void iconShop(Graphics& g, double s);
void iconSoundOn(Graphics& g, double s);
void iconSoundOff(Graphics& g, double s);
void iconGem(Graphics& g, double s);
void iconHeart(Graphics& g, double s);
void iconStar(Graphics& g, double s);
void iconClock(Graphics& g, double s);
void iconBlock(Graphics& g, double s);
void iconPaw(Graphics& g, double s);
void iconLock(Graphics& g, double s);

// --- the lettering of the game's name ---
// Strokes of "VLORK" in a box `height` tall with its top-left at `at`; `progress` 0..1
// writes them out in order. The width of the whole word is `wordWidth(height)`.
double wordWidth(double height);
void drawWord(Graphics& g, Point at, double height, double progress = 1);
// The snow caps that sit on the letters once they are written; `amount` 0..1 lets them drop in.
void drawWordCaps(Graphics& g, Point at, double height, double amount = 1);

// Strokes with a dark rim: every rim first, then every fill, so crossing strokes merge.
struct Stroke {
    std::vector<Point> pts;
};
double strokeLength(const std::vector<Point>& pts);
std::vector<Point> strokePart(const std::vector<Point>& pts, double length);
void rimmedStrokes(Graphics& g, const std::vector<Stroke>& strokes, double width, double rim,
                   const platform::Gradient& fill, double reveal = -1);

}  // namespace art::ui
