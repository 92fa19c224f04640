/*
 * Makes empty sprites flagged for bitmap caching, and wraps the tween engine so that callers pass
 * just a property list and an optional end callback.
 */
#pragma once

// Small helpers that several of the game object's source files share.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace vlork {

inline platform::SpritePtr cachedLayer() {
    auto layer = std::make_shared<platform::Sprite>();
    layer->setCacheAsBitmap(true);
    return layer;
}

using Props = std::vector<std::pair<std::string, double>>;

// Each prop pairs a name that the target must recognise with the value to end on.
inline void tweenTo(const std::shared_ptr<platform::Tweenable>& target, double seconds, Props props,
                    std::function<void()> onComplete = {}) {
    platform::TweenVars vars;
    vars.props = std::move(props);
    vars.onComplete = std::move(onComplete);
    platform::Tweener::to(target, seconds, std::move(vars));
}

}  // namespace vlork
