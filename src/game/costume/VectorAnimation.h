#pragma once

#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "platform/MovieClip.h"
#include "platform/Sprite.h"

namespace vlork {

// An art clip drawn once, frame by frame, into bitmaps and played by swapping them.
class VectorAnimation : public platform::Sprite {
public:
    VectorAnimation(platform::MovieClip& clip, const platform::Rectangle& rect, bool looping = true,
                    std::optional<platform::Matrix> transform = std::nullopt);
    // Plays frames drawn earlier (by another animation of the same clip); the pixels are shared.
    VectorAnimation(const std::vector<platform::BitmapDataPtr>& frames, const platform::Rectangle& rect,
                    bool looping = true);

    // The drawn pixels of every frame, for making another animation of the same frames.
    std::vector<platform::BitmapDataPtr> frameData() const;

    void nextFrame();
    void reset();
    // True on the second-to-last frame.
    bool isAtEnd() const { return current_ == last_ - 1; }
    int currFrameNum() const { return current_; }
    // Only the index changes; the shown bitmap follows at the next nextFrame() or reset().
    void setCurrFrameNum(int index) { current_ = index; }
    int totalFrames() const { return int(frames_.size()); }
    bool looping() const { return looping_; }
    const std::vector<platform::BitmapPtr>& frames() const { return frames_; }

private:
    void addFrame(platform::BitmapDataPtr data, const platform::Rectangle& rect);
    void show(int index);

    std::vector<platform::BitmapPtr> frames_;
    platform::BitmapPtr shown_;
    int current_ = 0;
    int last_ = 0;
    bool looping_;
    platform::Matrix transform_;
};

using VectorAnimationPtr = std::shared_ptr<VectorAnimation>;

}  // namespace vlork
