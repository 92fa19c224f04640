#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/Actor.h"
#include "game/actor/item/ItemInfo.h"
#include "platform/Geometry.h"
#include "platform/MovieClip.h"

namespace vlork {

class Block;
using BlockPtr = std::shared_ptr<Block>;

// A building block the player places. It keeps its descriptor, shows its damage in three
// looks, sounds its hits and its breaking by material, releases its gem once and leaves
// when it falls out of the world. Each kind builds the body, and the block breaks along the
// kind's outlines into short-lived parts when it is destroyed with clean-up.
//
// Use Actor::create with one of the kinds (WoodBoard, IceCircleBlock, ...).
class Block : public Actor {
public:
    static constexpr double QUARTER_HP = 200;
    // Updates the hit-sound latch stays set.
    static constexpr int HIT_SOUND_LATCH = 40;

    // The body is built, dynamic and placed by the kind. A missing art clip stands in as an
    // empty one.
    Block(platform::ContainerPtr container, b2Body* body, platform::MovieClipPtr art, ItemInfoPtr info);

    // The kind that the descriptor's shape and material name, made in the container at the
    // descriptor's position; null for any other shape or material.
    static BlockPtr make(const platform::ContainerPtr& container, const ItemInfoPtr& info);

    void applyDamage(double damage, double multiplier = 1) override;
    void updateMore() override;
    void cleanUpBeforeRemoving() override;

    const ItemInfoPtr& itemInfo() const { return itemInfo_; }
    // The kind's class name, such as "WoodBoard".
    const std::string& kindName() const { return kindName_; }
    // The art still shows its gem, which the block releases when its hit points run out.
    bool holdsGem() const;
    int damageFrame() const { return art_->currentFrame(); }
    int hitSoundLatchCount() const { return flag2Count_; }
    // The outlines of the parts, in pixels about the body's origin, scaled by the size factor.
    const std::vector<std::vector<platform::Point>>& partOutlines() const { return partOutlines_; }

    // Density, friction and restitution of the material, on the engine's default filter.
    static b2FixtureDef materialFixture(std::int32_t material);

protected:
    enum class Shape { Box, Circle, Triangle };
    // What makes a kind: its name, material, body at size factor 1 (box half-extents, or the
    // circle's radius as halfWidth; the triangle is the same for every kind) and pieces.
    struct Kind {
        const char* name;
        std::int32_t material;
        Shape shape;
        double halfWidth, halfHeight;
        const char* partsDocument;  // a BlockPartsCoords document
        const char* partArtPrefix;  // part k is drawn by "<prefix><k>MC"
    };
    Block(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info, const Kind& kind);

private:
    static b2Body* makeBody(const Kind& kind, const ItemInfo& info);

    ItemInfoPtr itemInfo_;
    platform::MovieClipPtr art_;
    platform::DisplayObjectPtr gem_;
    std::string kindName_ = "Block";
    std::string partArtPrefix_;
    std::vector<std::vector<platform::Point>> partOutlines_;
    int flag2Count_ = HIT_SOUND_LATCH;
};

}  // namespace vlork
