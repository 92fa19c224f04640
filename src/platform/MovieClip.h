#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Sprite.h"

namespace platform {

// A clip of numbered frames (from 1). Its named children are the same objects in every
// frame; a poser function sets their pose for each frame. Like an editor-made clip, a clip
// with more than one frame starts playing when it is given its frames; a playing clip
// advances once per displayed frame and loops from its last frame to its first.
//
// Posers should set transforms (position, scale, rotation, alpha) and leave `visible` of
// named children alone: the game hides some children once and expects them to stay hidden.
class MovieClip : public Sprite {
public:
    using Poser = std::function<void(MovieClip&, int frame)>;

    MovieClip();
    ~MovieClip() override;

    void setTotalFrames(int frames);
    int totalFrames() const { return totalFrames_; }
    int currentFrame() const { return currentFrame_; }
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void nextFrame();  // stops, like the editor's nextFrame
    void prevFrame();

    void setPoser(Poser poser);
    void addFrameScript(int frame, std::function<void()> script);
    void addFrameLabel(const std::string& label, int frame);
    int frameOfLabel(const std::string& label) const;  // 0 when unknown

    // Advances every playing clip by one frame; the runtime calls it once per frame.
    static void advanceAllPlaying();

private:
    void enterFrame(int frame);
    void registerPlaying();

    int totalFrames_ = 1;
    int currentFrame_ = 1;
    bool playing_ = false;
    bool registered_ = false;
    Poser poser_;
    std::map<int, std::function<void()>> scripts_;
    std::map<std::string, int> labels_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace platform
