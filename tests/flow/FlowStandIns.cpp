#include "FlowStandIns.h"

#include <functional>
#include <memory>
#include <vector>

#include "platform/Assets.h"
#include "platform/MovieClip.h"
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

template <class T>
std::shared_ptr<T> named(std::shared_ptr<T> o, const char* name) {
    o->setName(name);
    return o;
}

// A clickable sprite drawn as a rectangle.
std::shared_ptr<platform::Sprite> button(const char* name, double x, double y, double w, double h) {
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

// A clip of `frames` frames whose frame n shows its child "f<n>".
std::shared_ptr<platform::MovieClip> framedClip(int frames, double size) {
    auto clip = std::make_shared<platform::MovieClip>();
    const std::uint32_t colours[] = {0x44aa44, 0x888888, 0xddaa22};
    for (int f = 1; f <= frames; ++f) clip->addChild(rect(0, 0, size, size, colours[(f - 1) % 3]));
    clip->setTotalFrames(frames);
    clip->setPoser([](platform::MovieClip& c, int frame) {
        for (int i = 0; i < c.numChildren(); ++i) c.getChildAt(i)->setAlpha(i + 1 == frame ? 1 : 0);
    });
    clip->gotoAndStop(1);
    return clip;
}

// A clip of one plain panel.
std::shared_ptr<platform::MovieClip> panelClip(double w, double h, std::uint32_t rgb, int frames) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->addChild(rect(0, 0, w, h, rgb));
    clip->setTotalFrames(frames);
    return clip;
}

void addIfMissing(const char* name, std::function<DisplayObjectPtr()> make) {
    auto& registry = platform::AssetRegistry::instance();
    if (!registry.has(name)) registry.add(name, std::move(make));
}

}  // namespace

double levelX(int n) { return 60 + ((n - 1) % 5) * 150; }
double levelY(int n) { return 60 + ((n - 1) / 5) * 100; }

void registerScreenArt() {
    addIfMissing("LogoScreen", [] { return panelClip(400, 300, 0x224488, 130); });
    addIfMissing("MainScreen", [] {
        auto screen = std::make_shared<platform::Sprite>();
        screen->addChild(rect(0, 0, 800, 600, 0xccddee));
        screen->addChild(button("startBtn", 300, 400, 200, 80));
        return screen;
    });
    addIfMissing("LevelMapMC", [] {
        auto map = std::make_shared<platform::MovieClip>();
        map->addChild(rect(0, 0, 800, 600, 0xeeeeff));
        auto levels = named(std::make_shared<platform::Sprite>(), "levelsCont");
        for (int n = 1; n <= 25; ++n) {
            auto level = framedClip(3, 40);
            level->setName("level" + std::to_string(n));
            level->setPosition(levelX(n), levelY(n));
            levels->addChild(level);
        }
        map->addChild(levels);
        return map;
    });
    addIfMissing("LevelNumMC", [] {
        auto badge = std::make_shared<platform::Sprite>();
        badge->addChild(named(rect(0, 0, 24, 24, 0xffffff), "bgCircleMC"));
        badge->addChild(named(rect(0, 0, 24, 24, 0xffcc00), "bgCircleSelectedMC"));
        auto num = named(std::make_shared<platform::Sprite>(), "levelNumMC");
        num->addChild(text("levelNumTF", 0, 0));
        badge->addChild(num);
        return badge;
    });
    addIfMissing("LevelDisabledMC", [] { return rect(0, 0, 10, 10, 0x444444); });
    addIfMissing("LevelCompletedMC", [] { return rect(0, 0, 10, 10, 0x22cc22); });
    addIfMissing("LoadingPromptMC", [] {
        auto prompt = std::make_shared<platform::Sprite>();
        prompt->addChild(rect(-120, -40, 240, 80, 0x223344));
        auto swirl = named(std::make_shared<platform::Sprite>(), "swirlMC");
        swirl->addChild(rect(-15, -15, 30, 30, 0xffffff));
        swirl->setX(-80);
        prompt->addChild(swirl);
        auto words = named(std::make_shared<platform::Sprite>(), "loadingTextMC");
        words->addChild(rect(-40, -10, 120, 20, 0xaaaaaa));
        prompt->addChild(words);
        return prompt;
    });
    addIfMissing("GameUI_MC", [] {
        auto hud = std::make_shared<platform::Sprite>();
        hud->addChild(named(rect(0, 0, 200, 20, 0xcc2222), "hpBarMC"))->setPosition(10, 10);
        for (int i = 1; i <= 7; ++i)
            hud->addChild(text(("scoreDigit" + std::to_string(i)).c_str(), 700 - i * 14, 10));
        hud->addChild(text("gemsTF", 720, 10));
        hud->addChild(button("shopBtn", 880, 10, 30, 30));
        hud->addChild(button("resetBtn", 930, 10, 30, 30));
        hud->addChild(button("closeBtn", 980, 10, 30, 30));
        auto sound = framedClip(2, 30);
        sound->setName("soundMC");
        sound->setPosition(830, 10);
        hud->addChild(sound);
        return hud;
    });
    addIfMissing("WinScreenMC", [] {
        auto win = std::make_shared<platform::Sprite>();
        win->addChild(rect(-300, -200, 600, 400, 0xffeecc));
        win->addChild(button("closeBtn", -250, 120, 100, 50));
        win->addChild(button("nextBtn", 150, 120, 100, 50));
        const char* fields[] = {"timeScoreTF",   "bestTimeScoreTF",   "itemsScoreTF", "bestItemsScoreTF",
                                "healthScoreTF", "bestHealthScoreTF", "crittersScoreTF", "bestCrittersScoreTF",
                                "numGemsTF",     "bestNumGemsTF",     "extraScoreTF", "bestExtraScoreTF",
                                "finalScoreTF",  "bestFinalScoreTF"};
        int i = 0;
        for (const char* f : fields) {
            win->addChild(text(f, -200 + (i % 2) * 200, -180 + (i / 2) * 22));
            ++i;
        }
        return win;
    });
    addIfMissing("LoseScreenMC", [] {
        auto lose = std::make_shared<platform::Sprite>();
        lose->addChild(rect(0, 0, 1024, 768, 0x331111));
        lose->addChild(button("exitBtn", 300, 500, 150, 60));
        lose->addChild(button("tryAgainBtn", 574, 500, 150, 60));
        lose->addChild(text("messageTF", 400, 300));
        auto spot = framedClip(3, 50);
        spot->setName("spotLightAnimMC");
        lose->addChild(spot);
        return lose;
    });
    addIfMissing("FinalWinScreen", [] { return panelClip(1024, 768, 0xffffcc, 20); });
    addIfMissing("DedicationScreen", [] { return panelClip(1024, 768, 0xddeeff, 1); });
    addIfMissing("MessageScreenMC", [] {
        auto box = std::make_shared<platform::Sprite>();
        box->addChild(rect(0, 0, 300, 80, 0xffffff));
        box->addChild(text("msgTF", 10, 10));
        return box;
    });
    addIfMissing("PreviewPromptMC", [] {
        auto prompt = std::make_shared<platform::Sprite>();
        prompt->addChild(button("yesBtn", 0, 0, 60, 30));
        prompt->addChild(button("noBtn", 80, 0, 60, 30));
        return prompt;
    });
}

}  // namespace flowstandin
