#include "game/VlorkApplication.h"

#include "art/ArtLibrary.h"
#include "audio/SoundLibrary.h"
#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/costume/VlorkMC_VectorAnimations.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "platform/Runtime.h"

namespace vlork {

VlorkApplication::~VlorkApplication() {
    if (main_) {
        if (auto* parent = main_->parent()) parent->removeChild(main_.get());
        main_.reset();
    }
}

void VlorkApplication::start(platform::Runtime& runtime, const platform::AppOptions& options) {
    art::registerAllArt();
    audio::registerAllSounds(runtime.sound());
    runtime.sound().prepareAll();
    VlorkMain::Config config;
    config.seed = options.seed;
    config.dataDir = options.dataDir.string();
    main_ = VlorkMain::create(*runtime.stage(), config);
    if (options.level) main_->uiManager->doLevel(*options.level);
}

std::uint32_t VlorkApplication::backgroundColour() const { return 0xbfe0f5; }

nlohmann::json VlorkApplication::screen() const {
    if (!main_) return nullptr;
    // The screen on top: the topmost of the named screens that shows; in a level the win and
    // lose screens stay on top but hidden until they are needed.
    static const std::pair<const char*, const char*> kScreens[] = {
        {"dedicationScreen", "dedication"}, {"finalWinScreen", "finalWin"}, {"loadingPrompt", "loading"},
        {"logoScreen", "logo"},             {"mainScreen", "main"},         {"levelMapScreen", "map"},
        {"winScreen", "win"},               {"loseScreen", "lose"},
    };
    const auto& children = main_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->visible()) continue;
        for (const auto& [name, label] : kScreens)
            if ((*it)->name() == name) return label;
    }
    if (main_->vlork()) return "level";
    return nullptr;
}

nlohmann::json VlorkApplication::hero() const {
    const auto& hero = main_ ? main_->vlork() : nullptr;
    if (!hero || !hero->costume()) return nullptr;
    const char* state = "normal";
    if (hero->knockedOut()) {
        auto costume = VlorkMain::sharedVlorkMC;
        bool frozen = costume && costume->currFrameId() == VlorkMC_VectorAnimations::ICE_CUBED_ANIM_FRAME;
        state = frozen ? "frozen" : "knockedOut";
    } else if (hero->stunned()) {
        state = "stunned";
    }
    return {{"x", hero->costumeX()}, {"y", hero->costumeY()}, {"hp", hero->hp()}, {"state", state}};
}

nlohmann::json VlorkApplication::report() const {
    nlohmann::json r;
    r["screen"] = screen();
    r["hero"] = hero();
    if (!main_) return r;
    const VlorkMain& m = *main_;
    if (m.vlork()) {
        r["level"] = {{"number", m.levelManager->levelNum()},
                      {"ended", m.levelEnded()},
                      {"won", m.levelWon()},
                      {"frameTime", m.levelFrameTime()}};
    } else {
        r["level"] = nullptr;
    }
    r["totals"] = {{"score", m.score()},
                   {"levelScore", m.levelScore()},
                   {"gems", m.gemsNumTotal()},
                   {"levelGems", m.levelNumGems()},
                   {"crittersDefeated", m.crittersDefeated()}};
    r["checkpoints"] = nlohmann::json::array();
    r["levelStates"] = m.levelStates() ? nlohmann::json(*m.levelStates()) : nlohmann::json::array();
    return r;
}

nlohmann::json VlorkApplication::trace() const { return {{"screen", screen()}, {"hero", hero()}}; }

}  // namespace vlork
