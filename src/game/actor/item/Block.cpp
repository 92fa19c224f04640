/*
 * Turns an item descriptor into a physical block that takes damage and, on clean-up, breaks into
 * moving pieces. A table picks the kind from shape and material, and the kind passes its constants
 * to Block, which builds the body, prepares the art and sets the material as contact check type
 * last. Through that type, damage and break-up later find their sounds, gem effect and fixture
 * values. Damage and falling only raise toBeRemovedOnUpdate; the pieces are made separately in
 * cleanUpBeforeRemoving, which needs the body to exist still.
 */
#include "game/actor/item/Block.h"

#include <cmath>

#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/actor/item/BrokenBlockPart.h"
#include "game/actor/item/IceBoard.h"
#include "game/actor/item/IceCircleBlock.h"
#include "game/actor/item/IceSquareBlock.h"
#include "game/actor/item/IceTriangleBlock.h"
#include "game/actor/item/StoneBoard.h"
#include "game/actor/item/StoneCircleBlock.h"
#include "game/actor/item/StoneSquareBlock.h"
#include "game/actor/item/StoneTriangleBlock.h"
#include "game/actor/item/WoodBoard.h"
#include "game/actor/item/WoodCircleBlock.h"
#include "game/actor/item/WoodSquareBlock.h"
#include "game/actor/item/WoodTriangleBlock.h"
#include "game/manager/SoundManager.h"
#include "game/pe/BlockPartsCoords.h"
#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"
#include "platform/Assets.h"

namespace vlork {

namespace {

using I = ItemInfo;

// Frame count of the empty clip used when a block has no art, so that damage frames 1 to 3 can
// still be selected.
constexpr int DAMAGE_LOOKS = 3;

// What a block of each material is made of and what it calls.
struct Material {
    std::int32_t id;
    double density, friction, restitution;
    void (*hit)(SoundManager&, double volume);
    void (*crush)(SoundManager&, double volume);
    void (*gemPoof)(GameContentHelper&, double x, double y, double scaleX, double scaleY);
};

const Material kMaterials[] = {
    {I::MATERIAL_TYPE_WOOD, I::WOOD_DENSITY, I::WOOD_FRICTION, I::WOOD_RESTITUTION,
     [](SoundManager& s, double v) { s.playRandomWoodHitSFX(v); },
     [](SoundManager& s, double v) { s.playRandomWoodCrushSFX(v); },
     [](GameContentHelper& e, double x, double y, double sx, double sy) { e.addWoodGemPoofAnim(x, y, sx, sy); }},
    {I::MATERIAL_TYPE_ICE, I::ICE_DENSITY, I::ICE_FRICTION, I::ICE_RESTITUTION,
     [](SoundManager& s, double v) { s.playRandomIceHitSFX(v); },
     [](SoundManager& s, double v) { s.playRandomIceCrushSFX(v); },
     [](GameContentHelper& e, double x, double y, double sx, double sy) { e.addIceGemPoofAnim(x, y, sx, sy); }},
    {I::MATERIAL_TYPE_STONE, I::STONE_DENSITY, I::STONE_FRICTION, I::STONE_RESTITUTION,
     [](SoundManager& s, double v) { s.playRandomStoneHitAndGrindSFX(v); },
     [](SoundManager& s, double v) { s.playRandomStoneCrushSFX(v); },
     [](GameContentHelper& e, double x, double y, double sx, double sy) { e.addStoneGemPoofAnim(x, y, sx, sy); }},
};

// Null for a contact kind that is no material (a block under construction).
const Material* materialOf(std::int32_t id) {
    for (const Material& m : kMaterials)
        if (m.id == id) return &m;
    // Callers must test for null: materialFixture then keeps the engine defaults, and applyDamage
    // stays silent.
    return nullptr;
}

// Gives every kind's construction the same signature, so that kKinds can hold plain function
// pointers.
template <class Kind>
BlockPtr makeKind(const platform::ContainerPtr& layer, const char* art, const ItemInfoPtr& info) {
    return Actor::create<Kind>(layer, platform::createAssetAs<platform::MovieClip>(art), info);
}

// The kind and the art clip of each shape and material.
struct KindEntry {
    std::int32_t shape, material;
    const char* art;
    BlockPtr (*make)(const platform::ContainerPtr&, const char*, const ItemInfoPtr&);
};

// Block::make can build only the pairs listed here, so a new kind needs its own row.
const KindEntry kKinds[] = {
    {I::SHAPE_TYPE_BOARD, I::MATERIAL_TYPE_WOOD, "WoodBoardMC", &makeKind<WoodBoard>},
    {I::SHAPE_TYPE_BOARD, I::MATERIAL_TYPE_ICE, "IceBoardMC", &makeKind<IceBoard>},
    {I::SHAPE_TYPE_BOARD, I::MATERIAL_TYPE_STONE, "StoneBoardMC", &makeKind<StoneBoard>},
    {I::SHAPE_TYPE_TRIANGLE, I::MATERIAL_TYPE_WOOD, "WoodTriangleMC", &makeKind<WoodTriangleBlock>},
    {I::SHAPE_TYPE_TRIANGLE, I::MATERIAL_TYPE_ICE, "IceTriangleMC", &makeKind<IceTriangleBlock>},
    {I::SHAPE_TYPE_TRIANGLE, I::MATERIAL_TYPE_STONE, "StoneTriangleMC", &makeKind<StoneTriangleBlock>},
    {I::SHAPE_TYPE_SQUARE, I::MATERIAL_TYPE_WOOD, "WoodSquareMC", &makeKind<WoodSquareBlock>},
    {I::SHAPE_TYPE_SQUARE, I::MATERIAL_TYPE_ICE, "IceSquareMC", &makeKind<IceSquareBlock>},
    {I::SHAPE_TYPE_SQUARE, I::MATERIAL_TYPE_STONE, "StoneSquareMC", &makeKind<StoneSquareBlock>},
    {I::SHAPE_TYPE_CIRCLE, I::MATERIAL_TYPE_WOOD, "WoodCircleMC", &makeKind<WoodCircleBlock>},
    {I::SHAPE_TYPE_CIRCLE, I::MATERIAL_TYPE_ICE, "IceCircleMC", &makeKind<IceCircleBlock>},
    {I::SHAPE_TYPE_CIRCLE, I::MATERIAL_TYPE_STONE, "StoneCircleMC", &makeKind<StoneCircleBlock>},
};

platform::MovieClipPtr standInClip(int frames) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setTotalFrames(frames);
    return clip;
}

// int(4 - hp / 200) cut toward zero; numbers outside the clip show its first or last frame.
int frameFor(double hp, int lastFrame) {
    // With 600 hit points this is 4 - 3 = 1, with 399 it is 2.005 cut to 2, and with 200 it is 3.
    // At 0 it reaches 4, which a three-frame clip shows as 3.
    const double n = std::trunc(4 - hp / Block::QUARTER_HP);
    // Written as a negated test so that a NaN also ends up on frame 1 and never reaches the cast
    // to int.
    if (!(n >= 1)) return 1;
    if (n >= lastFrame) return lastFrame;
    return int(n);
}

}  // namespace

BlockPtr Block::make(const platform::ContainerPtr& container, const ItemInfoPtr& info) {
    // The kinds' shared constructor dereferences the descriptor, so a null one has to stop here.
    if (!info) return nullptr;
    for (const KindEntry& k : kKinds)
        if (k.shape == info->shapeType() && k.material == info->materialType()) return k.make(container, k.art, info);
    return nullptr;
}

b2FixtureDef Block::materialFixture(std::int32_t material) {
    b2FixtureDef fd;
    if (const Material* m = materialOf(material)) {
        fd.density = float(m->density);
        fd.friction = float(m->friction);
        fd.restitution = float(m->restitution);
    }
    return fd;
}

Block::Block(platform::ContainerPtr container, b2Body* body, platform::MovieClipPtr art, ItemInfoPtr info)
    : Actor(std::move(container), body, art ? platform::DisplayObjectPtr(art) : standInClip(DAMAGE_LOOKS),
            TYPE_BUILDING_BLOCK),
      itemInfo_(std::move(info)),
      art_(std::static_pointer_cast<platform::MovieClip>(costume())) {
    const double scale = itemInfo_ ? itemInfo_->scale() : 1;
    const double rotation = itemInfo_ ? itemInfo_->rotation() : 0;
    art_->stop();
    art_->setScaleX(scale);
    art_->setScaleY(scale);
    art_->setRotation(rotation);
    if (auto gem = art_->getChildByName("gemMC")) {
        if (auto* gemClip = dynamic_cast<platform::MovieClip*>(gem.get())) gemClip->gotoAndStop(1);
        if (itemInfo_ && itemInfo_->hasGem()) {
            gem->setVisible(true);
            gem_ = gem;
        } else {
            // Art comes with a gem child whether or not the descriptor wants one. Without a gem
            // the child is removed and gem_ stays null, so holdsGem is false from the start.
            art_->removeChild(gem);
        }
    }
    // The body was built unturned; this keeps its position and gives it the art's angle, in
    // radians: 90 degrees becomes about 1.57.
    if (body) body->SetTransform(body->GetPosition(), float(rotation * PhysVals::DEG_TO_RAD));
    art_->setCacheAsBitmap(true);
    // Zero damage only picks the first frame to match the hit points. The material is set later,
    // by the delegating constructor, so no hit sound is asked for here.
    applyDamage(0);
}

Block::Block(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info, const Kind& kind)
    : Block(std::move(container), makeBody(kind, *info), std::move(art), info) {
    kindName_ = kind.name;
    partArtPrefix_ = kind.partArtPrefix;
    const double scale = info->scale();
    // Outlines are stored already scaled, to fit the scaled body: at scale 0.5 a point (140, 8)
    // becomes (70, 4).
    for (const auto& outline : BlockPartsCoords::outlines(kind.partsDocument)) {
        auto& scaled = partOutlines_.emplace_back();
        scaled.reserve(outline.size());
        for (const platform::Point& p : outline) scaled.push_back({p.x * scale, p.y * scale});
    }
    setContactCheckType(kind.material);
}

// Sizes are multiplied out in double before the builders cut them to whole pixels: in float,
// 30 x 2.1 would come out as 62.
b2Body* Block::makeBody(const Kind& kind, const ItemInfo& info) {
    b2FixtureDef fd = materialFixture(kind.material);
    // A descriptor that has no position yet puts the body at the origin.
    const platform::Point at = info.position().value_or(platform::Point{0, 0});
    const double s = info.scale();
    switch (kind.shape) {
        case Shape::Box: return UtilFunc::createDynamicBox(at.x, at.y, kind.halfWidth * s, kind.halfHeight * s, fd);
        case Shape::Circle: return UtilFunc::createDynamicCircle(at.x, at.y, kind.halfWidth * s, fd);
        case Shape::Triangle: {
            // The polygon builder gets its corners in metres, unlike the box and circle sizes
            // above. They are relative to the body's origin, which lies 40 px below the apex and
            // 18 px above the base at scale 1.
            auto m = [s](double px) { return float(px * s / PhysVals::RATIO); };
            return UtilFunc::createDynamicPolygon(at.x, at.y, {{m(0), m(-40)}, {m(40), m(18)}, {m(-40), m(18)}}, fd);
        }
    }
    return nullptr;
}

// Both tests are needed: gem_ keeps the gem alive even after the art has dropped it.
bool Block::holdsGem() const { return gem_ && art_->hasChild(gem_.get()); }

void Block::applyDamage(double damage, double multiplier) {
    // A block already marked for removal ignores further hits, so its crush sound and gem effect
    // are not repeated.
    if (toBeRemovedOnUpdate) return;
    setHp(hp() - damage * multiplier);
    const int frame = frameFor(hp(), art_->totalFrames());
    if (frame != art_->currentFrame()) art_->gotoAndStop(frame);
    // Less than one whole point counts as broken, so a remainder of 0.5 does not keep the block
    // alive.
    const bool broken = hp() < 1;
    if (broken) toBeRemovedOnUpdate = true;
    const Material* material = materialOf(contactCheckType());
    // Without a material or a main object the hit points, frame and removal mark are still
    // updated; only sound and effects are skipped.
    if (!material || !main) return;
    if (broken) {
        if (holdsGem())
            material->gemPoof(*main->gameContentHelper, art_->x(), art_->y(), art_->scaleX(), art_->scaleY());
        material->crush(*main->soundManager, SoundManager::SFX_VOLUME);
    } else {
        // Volume follows the damage before the multiplier: 50 gives a quarter of SFX_VOLUME, 200
        // gives all of it, and larger hits ask for more.
        material->hit(*main->soundManager, SoundManager::SFX_VOLUME * damage / QUARTER_HP);
    }
}

void Block::updateMore() {
    // Falling out only marks the block; unlike breaking, it plays no crush sound and releases no
    // gem.
    if (art_->y() > MAX_Y_LIMIT) toBeRemovedOnUpdate = true;
    // The count moves only while flag2 is set. From 40 it reaches 0 after 40 updates, and the 41st
    // takes it to -1, which clears the flag and refills the count for the next time.
    if (flag2 && --flag2Count_ < 0) {
        flag2 = false;
        flag2Count_ = HIT_SOUND_LATCH;
    }
}

// The parts come out at angle 0 around the block's origin, moving as the block moved; a
// turned block breaks into pieces laid out as the unturned one.
void Block::cleanUpBeforeRemoving() {
    b2Body* own = body();
    if (!own) return;
    const b2Vec2 velocity = own->GetLinearVelocity();
    const float spin = own->GetAngularVelocity();
    const platform::Point at{art_->x(), art_->y()};
    b2FixtureDef fd = materialFixture(contactCheckType());
    for (std::size_t k = 0; k < partOutlines_.size(); ++k) {
        // Box2D polygons must be convex, so each outline is split into convex pieces that together
        // form one body.
        b2Body* partBody = UtilFunc::createCompositeBoodyFromCoords(BlockPartsCoords::convexPieces(partOutlines_[k]),
                                                                    at, fd, b2_dynamicBody);
        if (!partBody) continue;
        partBody->SetLinearVelocity(velocity);
        partBody->SetAngularVelocity(spin);
        // Art names count from 1 while k counts from 0: the first piece of a wooden board is
        // WoodBoardPart1MC.
        platform::DisplayObjectPtr partArt = platform::createAsset(partArtPrefix_ + std::to_string(k + 1) + "MC");
        if (!partArt) partArt = standInClip(1);
        // The outline was scaled in the constructor, but the fresh clip was not, so it takes the
        // block's scale here.
        partArt->setScaleX(art_->scaleX());
        partArt->setScaleY(art_->scaleY());
        auto part = Actor::create<BrokenBlockPart>(container(), partBody, partArt);
        if (main) main->addActor(part);
    }
}

}  // namespace vlork
