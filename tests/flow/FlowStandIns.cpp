/*
 * Supplies simple drawn clips for a message box and a yes/no prompt. Small helpers build the
 * rectangles, buttons and text field, and registerScreenArt hands the registry a function for each
 * clip that makes it with its named children.
 */
#include "FlowStandIns.h"

#include <functional>
#include <memory>

#include "platform/Assets.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace flowstandin {

namespace {

using platform::DisplayObjectPtr;

std::shared_ptr<platform::Shape> rect(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A clickable sprite drawn as a rectangle.
std::shared_ptr<platform::Sprite> button(const char* name, double x, double y, double w, double h) {
    // The rectangle is drawn from the sprite's own origin and the sprite is then moved, whereas
    // rect draws at an offset inside a shape that stays where it is.
    auto b = std::make_shared<platform::Sprite>();
    b->setName(name);
    b->graphics().beginFill(0x3366aa);
    b->graphics().drawRect(0, 0, w, h);
    b->graphics().endFill();
    b->setPosition(x, y);
    return b;
}

std::shared_ptr<platform::TextField> text(const char* name, double x, double y) {
    auto tf = std::make_shared<platform::TextField>();
    tf->setName(name);
    tf->setPosition(x, y);
    tf->setBoxSize(80, 20);
    return tf;
}

// A name that is already registered is left alone, so several suites can call registerScreenArt in
// one run.
void addIfMissing(const char* name, std::function<DisplayObjectPtr()> make) {
    auto& registry = platform::AssetRegistry::instance();
    if (!registry.has(name)) registry.add(name, std::move(make));
}

}  // namespace

void registerScreenArt() {
    addIfMissing("MessageScreenMC", [] {
        auto box = std::make_shared<platform::Sprite>();
        box->addChild(rect(0, 0, 300, 80, 0xffffff));
        box->addChild(text("msgTF", 10, 10));
        return box;
    });
    addIfMissing("PreviewPromptMC", [] {
        auto prompt = std::make_shared<platform::Sprite>();
        prompt->addChild(button("yesBtn", 0, 0, 60, 30));
        // Starting at 80, this button leaves a gap of 20 after the first, so their click areas do
        // not overlap.
        prompt->addChild(button("noBtn", 80, 0, 60, 30));
        return prompt;
    });
}

}  // namespace flowstandin
