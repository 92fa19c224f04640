/*
 * Writes a message into its text field and centres it vertically.
 */
#include "game/ui/screen/MessageScreen.h"

#include <algorithm>

#include "game/ui/ClipWiring.h"
#include "platform/TextField.h"

namespace vlork {

void MessageScreen::setMessage(const std::string& text) {
    message_ = text;
    auto* tf = dynamic_cast<platform::TextField*>(findChild(*this, "msgTF").get());
    if (!tf) return;
    // A negative height means not yet measured; measuring on later calls would take the already
    // shrunken, shifted box for the original.
    if (fieldHeight_ < 0) {
        fieldTop_ = tf->y();
        fieldHeight_ = tf->boxHeight();
    }
    tf->setText(text);
    const double used = std::min(fieldHeight_, tf->textHeight() + 2 * platform::TextField::GUTTER);
    tf->setBoxSize(tf->boxWidth(), used);
    tf->setY(fieldTop_ + (fieldHeight_ - used) / 2);
}

}  // namespace vlork
