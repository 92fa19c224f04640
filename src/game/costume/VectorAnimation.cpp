/*
 * Holds one bitmap per frame but keeps only the current one in the display list. The first
 * constructor renders the frames from a clip, the second wraps pixels already drawn; both pass
 * them through addFrame() and finish with show(0). After that, nextFrame() and reset() change
 * current_ and let show() swap the child.
 */
#include "game/costume/VectorAnimation.h"

#include <algorithm>
#include <cmath>

namespace vlork {

VectorAnimation::VectorAnimation(platform::MovieClip& clip, const platform::Rectangle& rect, bool looping,
                                 std::optional<platform::Matrix> transform)
    : looping_(looping), transform_(transform.value_or(platform::Matrix{})) {
    last_ = clip.totalFrames() - 1;
    const int w = std::max(1, int(std::trunc(rect.width)));
    const int h = std::max(1, int(std::trunc(rect.height)));
    // Clip frames count from 1 while frames_ and current_ count from 0, so clip frame 1 becomes
    // index 0.
    for (int f = 1; f <= clip.totalFrames(); ++f) {
        clip.gotoAndStop(f);
        auto data = std::make_shared<platform::BitmapData>(w, h, true, 0);
        data->draw(clip, transform_, nullptr, std::nullopt, true);
        addFrame(std::move(data), rect);
    }
    clip.stop();
    show(0);
}

VectorAnimation::VectorAnimation(const std::vector<platform::BitmapDataPtr>& frames, const platform::Rectangle& rect,
                                 bool looping)
    : looping_(looping) {
    last_ = int(frames.size()) - 1;
    for (const auto& data : frames) addFrame(data, rect);
    show(0);
}

void VectorAnimation::addFrame(platform::BitmapDataPtr data, const platform::Rectangle& rect) {
    auto bmp = std::make_shared<platform::Bitmap>(std::move(data), true);
    bmp->setPixelSnapping(true);
    bmp->setPosition(rect.x, rect.y);
    bmp->setCacheAsBitmap(true);
    frames_.push_back(bmp);
}

std::vector<platform::BitmapDataPtr> VectorAnimation::frameData() const {
    std::vector<platform::BitmapDataPtr> out;
    for (const auto& f : frames_) out.push_back(f->bitmapData());
    return out;
}

void VectorAnimation::show(int index) {
    if (frames_.empty()) return;
    // setCurrFrameNum() stores any index, so the range is enforced here: with 10 frames, 12 shows
    // index 9.
    index = std::clamp(index, 0, int(frames_.size()) - 1);
    // Already on show: leaving the child in place avoids a needless remove and add.
    if (frames_[std::size_t(index)] == shown_) return;
    if (shown_) removeChild(shown_);
    shown_ = frames_[std::size_t(index)];
    addChild(shown_);
}

void VectorAnimation::nextFrame() {
    if (current_ < last_) ++current_;
    else if (looping_) current_ = 0;
    show(current_);
}

void VectorAnimation::reset() {
    current_ = 0;
    show(0);
}

}  // namespace vlork
