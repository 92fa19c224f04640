#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/EventDispatcher.h"
#include "platform/MovieClip.h"
#include "platform/SimpleButton.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace platform {

// The picture the program shows until the game plugs in: a card drawn through the display
// tree with a title, vector shapes with gradients, an animated clip, a button that counts its
// clicks and lines that show the last key, the last touch and the clock, so that a person
// can see the platform work. Its display path is "testCard"; the button is "testCard/testBtn".
class TestCard final : public Application {
public:
    static constexpr double WIDTH = 760;
    static constexpr double HEIGHT = 540;

    TestCard() = default;
    ~TestCard() override;

    void start(Runtime& runtime, const AppOptions& options) override;
    // The test card is none of the game's screens: "screen" is "testCard", the rest empty.
    nlohmann::ordered_json report() const override;
    std::uint32_t backgroundColour() const override { return 0x1d2b3a; }

    int clicks() const { return clicks_; }
    const std::string& statusText() const;
    const std::shared_ptr<Sprite>& card() const { return card_; }

private:
    void layout();
    void showStatus();
    void showInfo();

    Runtime* runtime_ = nullptr;
    std::shared_ptr<Sprite> card_;
    MovieClipPtr clip_;
    SimpleButtonPtr button_;
    TextFieldPtr clicksText_, status_, info_;
    std::vector<ListenerId> stageListeners_;
    int clicks_ = 0;
    std::string lastKey_ = "none";
    std::string lastTouch_ = "none";
};

}  // namespace platform
