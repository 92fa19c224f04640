#pragma once

#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"

namespace vlork {

using FrameList = std::vector<platform::BitmapDataPtr>;

// Plays frames rendered once elsewhere and shared by many instances, by copying the current
// one into its own buffer. The caller places, scales and turns the instance.
class ReadyVectorAnimation : public platform::Bitmap {
public:
    ReadyVectorAnimation(std::shared_ptr<const FrameList> frames, const platform::Rectangle& rect, bool looping = true);

    void nextFrame();
    // True on the last frame.
    bool isAtEnd() const { return current_ == count_ - 1; }
    int currFrameNum() const { return current_; }
    int frameCount() const { return count_; }

private:
    void drawCurrent();

    std::shared_ptr<const FrameList> frames_;
    platform::BitmapDataPtr buffer_;
    platform::Rectangle rect_;
    int current_ = 0;
    int count_;
    bool looping_;
};

using ReadyVectorAnimationPtr = std::shared_ptr<ReadyVectorAnimation>;

}  // namespace vlork
