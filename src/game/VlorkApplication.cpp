#include "game/VlorkApplication.h"

#include "art/ArtLibrary.h"
#include "audio/SoundLibrary.h"
#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/costume/VlorkMC_VectorAnimations.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/ui/screen/LevelMapScreen.h"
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
    if (options.level) {
        // As if chosen on the map, so that the win screen's buttons go on from this level.
        main_->uiManager->levelMapScreen->setLastLevelLoaded(*options.level);
        main_->uiManager->doLevel(*options.level);
    }
}

std::uint32_t VlorkApplication::backgroundColour() const { return 0xbfe0f5; }

nlohmann::json VlorkApplication::screen() const {
    if (!main_) return nullptr;
    std::string name = main_->uiManager->screen();
    if (name.empty()) return nullptr;
    return name;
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
    r["levelStates"] = m.uiManager->levelStates();
    return r;
}

nlohmann::json VlorkApplication::trace() const { return {{"screen", screen()}, {"hero", hero()}}; }

}  // namespace vlork
