/*
 * Shows a created asset as its child and writes text into fields found by path.
 */
#include "game/ui/ArtClip.h"

#include "game/ui/ClipWiring.h"
#include "platform/Assets.h"
#include "platform/TextField.h"

namespace vlork {

ArtClip::ArtClip(const char* asset) : art_(platform::createAsset(asset)) {
    // Without art the clip stays childless.
    if (!art_) return;
    art_->setName("");
    addChild(art_);
}

// False when the path yields no text field; nothing is changed then.
bool ArtClip::setFieldText(std::string_view path, const std::string& text) const {
    auto* tf = dynamic_cast<platform::TextField*>(findChild(*this, path).get());
    if (tf) tf->setText(text);
    return tf != nullptr;
}

}  // namespace vlork
