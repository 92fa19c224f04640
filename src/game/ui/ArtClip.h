#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Sprite.h"

namespace vlork {

// A screen or panel that the game builds around an editor-made clip: the art is its one
// child, unnamed, so that display paths go from the screen's own name straight to the
// art's named children. Missing art leaves it empty (the registry has said which name).
class ArtClip : public platform::Sprite {
public:
    const platform::DisplayObjectPtr& art() const { return art_; }

protected:
    explicit ArtClip(const char* asset);
    // Writes the text field at the path (as `findChild` reads it); false when there is none.
    bool setFieldText(std::string_view path, const std::string& text) const;

private:
    platform::DisplayObjectPtr art_;
};

}  // namespace vlork
