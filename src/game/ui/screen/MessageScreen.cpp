#include "game/ui/screen/MessageScreen.h"

namespace vlork {

void MessageScreen::setMessage(const std::string& text) {
    message_ = text;
    setFieldText("msgTF", text);
}

}  // namespace vlork
