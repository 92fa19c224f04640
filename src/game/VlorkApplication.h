#pragma once

#include <memory>

#include "platform/Application.h"
#include "platform/EventDispatcher.h"

namespace platform {
class Stage;
}

namespace vlork {

class VlorkMain;

// The game on the platform's shell: registers the art and the sounds, makes the game object
// and answers the headless report and trace.
class VlorkApplication : public platform::Application {
public:
    ~VlorkApplication() override;

    void start(platform::Runtime& runtime, const platform::AppOptions& options) override;
    nlohmann::ordered_json report() const override;
    nlohmann::ordered_json trace() const override;
    std::uint32_t backgroundColour() const override;

    VlorkMain* game() const { return main_.get(); }

private:
    std::shared_ptr<VlorkMain> main_;
    std::weak_ptr<platform::Stage> stage_;
    platform::ListenerId levelStarter_ = 0;
};

}  // namespace vlork
