#pragma once

#include <memory>

#include "platform/Application.h"
#include "platform/EventDispatcher.h"

namespace platform {
class Stage;
}

namespace vlork {

class VlorkMain;

// The game as the program the platform runs: registers the game's art and sounds, makes the
// game object on the stage and, when asked, starts a level as soon as the screen's size is
// known. Its part of the headless report and trace comes from GameReport.
class VlorkApplication final : public platform::Application {
public:
    VlorkApplication();
    ~VlorkApplication() override;

    void start(platform::Runtime& runtime, const platform::AppOptions& options) override;
    nlohmann::json report() const override;
    nlohmann::json trace() const override;

    VlorkMain* game() const { return main_.get(); }

private:
    std::shared_ptr<VlorkMain> main_;
    std::weak_ptr<platform::Stage> stage_;
    platform::ListenerId levelStarter_ = 0;
};

}  // namespace vlork
