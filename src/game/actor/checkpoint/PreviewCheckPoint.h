#pragma once

#include <functional>
#include <memory>

#include "platform/Geometry.h"

namespace vlork {

// One stop of the level preview tour: where the camera looks, what runs on arrival, how long
// the camera travels there and how long it stays.
class PreviewCheckPoint {
public:
    explicit PreviewCheckPoint(platform::Point pos, std::function<void()> functionToRun = {}, double tweenTime = 3,
                               double showForTime = 5)
        : _pos(pos), _functionToRun(std::move(functionToRun)), _tweenTime(tweenTime), _showForTime(showForTime) {}

    platform::Point pos() const { return _pos; }
    void setPos(platform::Point p) { _pos = p; }
    const std::function<void()>& functionToRun() const { return _functionToRun; }
    double tweenTime() const { return _tweenTime; }  // seconds
    void setTweenTime(double v) { _tweenTime = v; }
    double showForTime() const { return _showForTime; }  // seconds
    void setShowForTime(double v) { _showForTime = v; }

private:
    platform::Point _pos;
    std::function<void()> _functionToRun;
    double _tweenTime;
    double _showForTime;
};

using PreviewCheckPointPtr = std::shared_ptr<PreviewCheckPoint>;

}  // namespace vlork
