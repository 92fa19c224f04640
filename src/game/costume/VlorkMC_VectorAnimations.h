#pragma once

#include <array>
#include <memory>

#include "game/costume/VectorAnimation.h"
#include "game/costume/VlorkMC.h"
#include "platform/Sprite.h"

namespace vlork {

// The hero's costume: nine pre-rendered animations of the hero's art clips, one shown at a
// time, with the clothing the player has not bought left out of every frame.
class VlorkMC_VectorAnimations : public platform::Sprite, public VlorkMC {
public:
    static constexpr int STUNNED_ANIM_FRAME = 81;
    static constexpr int ICE_CUBED_ANIM_FRAME = 91;
    static constexpr double SCALE = 1.05;

    // Flags in the order earmuffs, scarf, mittens, boots; 0 leaves that piece out.
    explicit VlorkMC_VectorAnimations(const std::array<int, 4>& swag);

    void setAnim(int id);

    VectorAnimationPtr standAnim, walkAnim, walkBlinkAnim, jumpAnim, hitAnim, koAnim, stunnedAnim, iceCubedAnim,
        cautiousAnim;
    const VectorAnimationPtr& currAnim() const { return currAnim_; }
    int currFrameId() const { return currFrameId_; }
    bool facesRight = true;
    bool isOnSpecialAnim = false;

private:
    VectorAnimationPtr currAnim_;
    int currFrameId_ = STAND_ANIM_FRAME;
};

using VlorkCostumePtr = std::shared_ptr<VlorkMC_VectorAnimations>;

}  // namespace vlork
