#include "game/costume/VlorkMC_VectorAnimations.h"

#include <deque>
#include <string>

#include "game/util/Randomizer.h"
#include "platform/Assets.h"

namespace vlork {

namespace {

struct HeroClip {
    const char* art;
    bool looping;
    double tx, ty;
    platform::Rectangle rect;
    // Frames the hero's rules look for; a stand-in for missing art has as many.
    int minFrames;
};

// Order of rendering; the rectangles and translations are before the costume's scale.
const HeroClip kStand{"VlorkStandAnimMC", true, 22, 36, {-30, -40, 60, 100}, 1};
const HeroClip kWalk{"VlorkWalkAnimMC", true, 23.6, 36.5, {-30, -40, 60, 100}, 1};
const HeroClip kWalkBlink{"VlorkWalkWithBlinkAnimMC", true, 23.6, 36.5, {-30, -40, 60, 100}, 1};
const HeroClip kHit{"VlorkHitAnim2MC", false, 34, 97, {-30, -40, 60, 120}, 26};
const HeroClip kKo{"VlorkKO_AnimMC", false, 87, 36.45, {-90, -40, 160, 100}, 1};
const HeroClip kCautious{"VlorkCautiousAnimMC", true, 18.55, 36.45, {-30, -40, 60, 100}, 164};
const HeroClip kJump{"VlorkJumpAnimMC", false, 19.75, 36.45, {-30, -40, 60, 100}, 28};
const HeroClip kStunned{"VlorkStunnedAnimMC", false, 19, 42, {-30, -46, 60, 100}, 94};
const HeroClip kIceCubed{"VlorkIceCubedAnimMC", false, 215, 85, {-200, -100, 245, 230}, 1};

const char* const kClothing[4][3] = {
    {"earmuffFront", "earmuffBack", nullptr},
    {"scarf", "scarfDrape1", "scarfDrape2"},
    {"rightMitten", "leftMitten", nullptr},
    {"rightBoot", "leftBoot", nullptr},
};

VectorAnimationPtr draw(const HeroClip& clipInfo, const std::array<int, 4>& swag) {
    auto clip = platform::createAssetAs<platform::MovieClip>(clipInfo.art);
    if (!clip) {
        // Missing art: an empty clip long enough for the hero's rules, so the hero still works.
        clip = std::make_shared<platform::MovieClip>();
        clip->setTotalFrames(clipInfo.minFrames);
    }
    for (int piece = 0; piece < 4; ++piece) {
        if (swag[std::size_t(piece)] != 0) continue;
        for (const char* name : kClothing[piece])
            if (name)
                if (auto child = clip->findDescendant(name)) child->setVisible(false);
    }
    const double s = VlorkMC_VectorAnimations::SCALE;
    platform::Matrix transform{s, 0, 0, s, clipInfo.tx * s, clipInfo.ty * s};
    platform::Rectangle rect{clipInfo.rect.x * s, clipInfo.rect.y * s, clipInfo.rect.width * s, clipInfo.rect.height * s};
    return std::make_shared<VectorAnimation>(*clip, rect, clipInfo.looping, transform);
}

// Drawing the nine clips takes about a second, and the costume is made anew at every level
// start and purchase, mostly with the same clothing. So the drawn frames are kept for the
// last few clothing choices and shared by the costumes made from them; the pictures are the
// same as a fresh drawing, since the art cannot change while its factory stays the same.
struct FrameCacheEntry {
    std::string art;
    std::uint64_t generation;
    std::array<int, 4> swag;
    std::vector<platform::BitmapDataPtr> frames;
};

std::deque<FrameCacheEntry>& frameCache() {
    static std::deque<FrameCacheEntry> cache;
    return cache;
}

constexpr std::size_t FRAME_CACHE_ENTRIES = 9 * 2;  // the nine clips, for two clothing choices

VectorAnimationPtr render(const HeroClip& clipInfo, const std::array<int, 4>& swag) {
    const std::uint64_t generation = platform::AssetRegistry::instance().generation(clipInfo.art);
    const double s = VlorkMC_VectorAnimations::SCALE;
    platform::Rectangle rect{clipInfo.rect.x * s, clipInfo.rect.y * s, clipInfo.rect.width * s, clipInfo.rect.height * s};
    auto& cache = frameCache();
    for (const auto& e : cache)
        if (e.art == clipInfo.art && e.generation == generation && e.swag == swag)
            return std::make_shared<VectorAnimation>(e.frames, rect, clipInfo.looping);
    auto anim = draw(clipInfo, swag);
    if (generation != 0) {
        cache.push_back({clipInfo.art, generation, swag, anim->frameData()});
        if (cache.size() > FRAME_CACHE_ENTRIES) cache.pop_front();
    }
    return anim;
}

}  // namespace

VlorkMC_VectorAnimations::VlorkMC_VectorAnimations(const std::array<int, 4>& swag) {
    standAnim = render(kStand, swag);
    walkAnim = render(kWalk, swag);
    walkBlinkAnim = render(kWalkBlink, swag);
    hitAnim = render(kHit, swag);
    koAnim = render(kKo, swag);
    cautiousAnim = render(kCautious, swag);
    jumpAnim = render(kJump, swag);
    stunnedAnim = render(kStunned, swag);
    iceCubedAnim = render(kIceCubed, swag);
    hitAnim->setY(-30);
    setAnim(STAND_ANIM_FRAME);
}

void VlorkMC_VectorAnimations::setAnim(int id) {
    currFrameId_ = id;
    if (currAnim_) removeChild(currAnim_);
    VectorAnimationPtr next;
    switch (id) {
        case STAND_ANIM_FRAME: next = standAnim; break;
        case WALK_ANIM_FRAME: next = Randomizer::randIntInRange(0, 1) == 0 ? walkAnim : walkBlinkAnim; break;
        case JUMP_ANIM_FRAME: next = jumpAnim; break;
        case HIT_ANIM_FRAME: next = hitAnim; break;
        case KO_ANIM_FRAME: next = koAnim; break;
        case CAUTIOUS_ANIM_FRAME: next = cautiousAnim; break;
        case STUNNED_ANIM_FRAME: next = stunnedAnim; break;
        case ICE_CUBED_ANIM_FRAME: next = iceCubedAnim; break;
        default: break;
    }
    if (!next) {
        currAnim_.reset();
        return;
    }
    if (id != STAND_ANIM_FRAME && id != WALK_ANIM_FRAME && id != JUMP_ANIM_FRAME) next->reset();
    addChild(next);
    currAnim_ = next;
}

}  // namespace vlork
