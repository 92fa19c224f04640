#pragma once

namespace vlork {

// The physics rate: the world steps by 1/30 s per displayed frame, although the game
// counts its time at 40 frames per second.
class TimeManager {
public:
    TimeManager();
    int rate() const { return rate_; }
    double getTimeStep() const { return 1.0 / rate_; }

private:
    int rate_;
};

}  // namespace vlork
