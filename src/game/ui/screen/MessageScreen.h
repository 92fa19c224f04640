#pragma once

#include <memory>
#include <string>

#include "game/ui/ArtClip.h"

namespace vlork {

// The box through which level scripts and info totems talk to the player (art
// `MessageScreenMC`, its text in `msgTF`). Where it stands and how long it shows are the
// user-interface manager's.
class MessageScreen : public ArtClip {
public:
    MessageScreen() : ArtClip("MessageScreenMC") {}

    const std::string& message() const { return message_; }
    // Writes the text, also while the box is hidden, centred in the height of the field.
    void setMessage(const std::string& text);

private:
    std::string message_;
    // Where the field stands in the art, before any centring.
    double fieldTop_ = 0, fieldHeight_ = -1;
};

using MessageScreenPtr = std::shared_ptr<MessageScreen>;

}  // namespace vlork
