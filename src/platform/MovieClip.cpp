/*
 * Steps all playing clips from one shared list. `play` enters a clip there through
 * `registerPlaying`, and `advanceAllPlaying` moves each one on through `enterFrame`, which poses
 * it and runs the frame's script. Stopping only clears a flag; the entry is removed at the end of
 * the next advance.
 */
#include "platform/MovieClip.h"

#include <algorithm>

namespace platform {

namespace {

// Clips that play, in the order they started; weak so that a dropped clip simply ends.
std::vector<std::weak_ptr<MovieClip>>& playingClips() {
    static std::vector<std::weak_ptr<MovieClip>> list;
    return list;
}

// Clips asked to play before anything owned them (inside a constructor); they join the
// playing list at the next advance.
std::vector<MovieClip*>& pendingClips() {
    static std::vector<MovieClip*> list;
    return list;
}

}  // namespace

MovieClip::MovieClip() = default;

// The pending list holds raw pointers, so a clip that dies while waiting must take itself out, or
// the next advance would follow a dangling pointer.
MovieClip::~MovieClip() { std::erase(pendingClips(), this); }

void MovieClip::setTotalFrames(int frames) {
    totalFrames_ = std::max(1, frames);
    // Shrinking a clip at frame 8 to 5 frames moves it to frame 5 without calling the poser or a
    // script.
    currentFrame_ = std::clamp(currentFrame_, 1, totalFrames_);
    // Like a clip made in an editor, a clip of several frames plays from the start.
    if (totalFrames_ > 1) play();
}

void MovieClip::registerPlaying() {
    // Guards against double entry, which would advance the clip twice per frame. A clip stopped
    // and restarted between two advances keeps its old entry.
    if (registered_) return;
    auto self = std::dynamic_pointer_cast<MovieClip>(weak_from_this().lock());
    if (!self) {
        if (std::find(pendingClips().begin(), pendingClips().end(), this) == pendingClips().end())
            pendingClips().push_back(this);
        return;
    }
    playingClips().push_back(self);
    registered_ = true;
}

void MovieClip::play() {
    playing_ = true;
    registerPlaying();
}

void MovieClip::stop() { playing_ = false; }

void MovieClip::gotoAndStop(int frame) {
    // Cleared before the frame is entered, so a script on that frame may call `play` and have it
    // last. In `gotoAndPlay` the order is reversed, and a `stop` in the script is overridden.
    playing_ = false;
    enterFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    enterFrame(frame);
    play();
}

void MovieClip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndStop(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndPlay(f);
}

void MovieClip::nextFrame() {
    playing_ = false;
    enterFrame(currentFrame_ + 1);
}

void MovieClip::prevFrame() {
    playing_ = false;
    enterFrame(currentFrame_ - 1);
}

void MovieClip::setPoser(Poser poser) {
    poser_ = std::move(poser);
    if (poser_) poser_(*this, currentFrame_);
    markDirty();
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (script) scripts_[frame] = std::move(script);
    else scripts_.erase(frame);
}

void MovieClip::addFrameLabel(const std::string& label, int frame) { labels_[label] = frame; }

int MovieClip::frameOfLabel(const std::string& label) const {
    auto it = labels_.find(label);
    return it == labels_.end() ? 0 : it->second;
}

void MovieClip::enterFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames_);
    // Going to the current frame does nothing, so its script does not run again.
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    if (poser_) poser_(*this, frame);
    markDirty();
    auto it = scripts_.find(frame);
    if (it != scripts_.end()) {
        auto script = it->second;  // a script may replace itself
        script();
    }
}

void MovieClip::advanceAllPlaying() {
    auto& list = playingClips();
    for (auto it = pendingClips().begin(); it != pendingClips().end();) {
        MovieClip* clip = *it;
        auto self = std::dynamic_pointer_cast<MovieClip>(clip->weak_from_this().lock());
        if (!self) {
            ++it;
            continue;
        }
        // The clip may have gained an owner and registered through another `play` while it was
        // waiting.
        if (!clip->registered_) {
            list.push_back(self);
            clip->registered_ = true;
        }
        it = pendingClips().erase(it);
    }
    // Scripts may start clips and so grow `list` during the loop; the copy keeps iteration valid,
    // and such clips first move at the next advance.
    std::vector<std::weak_ptr<MovieClip>> snapshot = list;
    for (auto& w : snapshot) {
        auto clip = w.lock();
        // Checked at each step because an earlier clip's script may have stopped or dropped this
        // one.
        if (!clip || !clip->playing_) continue;
        int next = clip->currentFrame_ >= clip->totalFrames_ ? 1 : clip->currentFrame_ + 1;
        clip->enterFrame(next);
    }
    std::erase_if(list, [](const std::weak_ptr<MovieClip>& w) {
        auto clip = w.lock();
        if (!clip) return true;
        if (!clip->playing_) {
            // Must be reset with the removal, or a later `play` would take the clip for listed and
            // it would never move.
            clip->registered_ = false;
            return true;
        }
        return false;
    });
}

}  // namespace platform
