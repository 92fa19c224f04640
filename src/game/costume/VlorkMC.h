#pragma once

namespace vlork {

// The hero's animation ids that the hero reads.
class VlorkMC {
public:
    static constexpr int STAND_ANIM_FRAME = 1;
    static constexpr int WALK_ANIM_FRAME = 11;
    static constexpr int JUMP_ANIM_FRAME = 21;
    static constexpr int HIT_ANIM_FRAME = 31;
    static constexpr int KO_ANIM_FRAME = 41;
    static constexpr int CAUTIOUS_ANIM_FRAME = 71;
};

}  // namespace vlork
