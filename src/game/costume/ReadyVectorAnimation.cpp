/*
 * Plays shared, ready-made frames through one private buffer. nextFrame() moves the index, then
 * drawCurrent() clears, copies the frame in and reports the change, so the shared frames are only
 * read here.
 */
#include "game/costume/ReadyVectorAnimation.h"

#include <algorithm>
#include <cmath>

namespace vlork {

ReadyVectorAnimation::ReadyVectorAnimation(std::shared_ptr<const FrameList> frames, const platform::Rectangle& rect,
                                           bool looping)
    : platform::Bitmap(nullptr, false),
      frames_(frames ? std::move(frames) : std::make_shared<const FrameList>()),
      rect_(rect),
      count_(int(frames_->size())),
      looping_(looping) {
    // At least 1 by 1: a width of 0.6 truncates to 0 and is raised to 1.
    buffer_ = std::make_shared<platform::BitmapData>(std::max(1, int(std::trunc(rect.width))),
                                                     std::max(1, int(std::trunc(rect.height))), true, 0);
    setBitmapData(buffer_);
    setPixelSnapping(false);
    drawCurrent();
}

void ReadyVectorAnimation::drawCurrent() {
    buffer_->fillRect(rect_, 0);
    // A null frame or an empty list draws nothing.
    if (current_ >= 0 && current_ < count_ && (*frames_)[std::size_t(current_)])
        buffer_->draw(*(*frames_)[std::size_t(current_)], platform::Matrix{}, nullptr, false);
    dataChanged();
}

void ReadyVectorAnimation::nextFrame() {
    if (current_ < count_ - 1) ++current_;
    else if (looping_) current_ = 0;
    drawCurrent();
}

}  // namespace vlork
