#include "game/VlorkApplication.h"

#include "art/ArtLibrary.h"
#include "audio/SoundLibrary.h"
#include "game/GameReport.h"
#include "game/VlorkMain.h"
#include "game/manager/UiManager.h"
#include "game/pe/BlockPartsCoords.h"
#include "game/ui/screen/LevelMapScreen.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace vlork {

VlorkApplication::~VlorkApplication() {
    if (auto stage = stage_.lock(); stage && levelStarter_) stage->removeEventListener(levelStarter_);
    if (main_) {
        if (auto* parent = main_->parent()) parent->removeChild(main_.get());
        main_.reset();
    }
}

void VlorkApplication::start(platform::Runtime& runtime, const platform::AppOptions& options) {
    art::registerAllArt();
    art::registerBlockArt(BlockPartsCoords::artSpecs());
    audio::registerAllSounds(runtime.sound());
    runtime.sound().prepareAll();
    VlorkMain::Config config;
    config.seed = options.seed;
    config.dataDir = options.dataDir.string();
    auto stage = runtime.stage();
    main_ = VlorkMain::create(*stage, config);
    if (!options.level) return;
    // The level waits for the first frame: its far background is scaled to the screen's
    // width, which the first size notice brings.
    const int level = *options.level;
    stage_ = stage;
    levelStarter_ = stage->addEventListener(platform::Event::ENTER_FRAME, [this, level](platform::Event&) {
        if (auto s = stage_.lock()) s->removeEventListener(levelStarter_);
        levelStarter_ = 0;
        // As if chosen on the map, so that the win screen's buttons go on from this level.
        main_->uiManager->levelMapScreen->setLastLevelLoaded(level);
        main_->uiManager->doLevel(level);
    });
}

std::uint32_t VlorkApplication::backgroundColour() const { return 0xbfe0f5; }

nlohmann::json VlorkApplication::report() const { return main_ ? GameReport::report(*main_) : nlohmann::json::object(); }

nlohmann::json VlorkApplication::trace() const { return main_ ? GameReport::trace(*main_) : nlohmann::json::object(); }

}  // namespace vlork
