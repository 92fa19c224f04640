#include "game/VlorkApplication.h"

#include "art/ArtLibrary.h"
#include "audio/SoundLibrary.h"
#include "game/GameReport.h"
#include "game/VlorkMain.h"
#include "game/manager/UiManager.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace vlork {

VlorkApplication::VlorkApplication() = default;

VlorkApplication::~VlorkApplication() {
    auto stage = stage_.lock();
    if (stage && levelStarter_) stage->removeEventListener(levelStarter_);
    if (stage && main_) stage->removeChild(main_);
    main_.reset();
}

void VlorkApplication::start(platform::Runtime& runtime, const platform::AppOptions& options) {
    art::registerAllArt();
    audio::registerAllSounds(runtime.sound());
    VlorkMain::Config config;
    config.seed = options.seed;
    config.dataDir = options.dataDir.string();
    auto stage = runtime.stage();
    stage_ = stage;
    main_ = VlorkMain::create(*stage, config);
    if (!options.level) return;
    // The level waits for the first frame: the backgrounds are laid out for the screen's
    // size, which the first size notice brings.
    const int level = *options.level;
    levelStarter_ = stage->addEventListener(platform::Event::ENTER_FRAME, [this, level](platform::Event&) {
        if (auto s = stage_.lock()) s->removeEventListener(levelStarter_);
        levelStarter_ = 0;
        main_->uiManager->doLevel(level);
    });
}

nlohmann::json VlorkApplication::report() const {
    if (!main_) return nlohmann::json::object();
    nlohmann::json r = GameReport::report(*main_);
    r["levelStates"] = main_->levelStates() ? nlohmann::json(*main_->levelStates()) : nlohmann::json::array();
    return r;
}

nlohmann::json VlorkApplication::trace() const {
    return main_ ? GameReport::trace(*main_) : nlohmann::json::object();
}

}  // namespace vlork
