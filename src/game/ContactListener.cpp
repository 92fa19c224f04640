/*
 * Turns Box2D contact callbacks into game effects: damage, block release, splashes, hit sounds and
 * checkpoint signals. When a contact begins, both actors take a turn as `self`, so each rule is
 * written once whichever fixture Box2D lists first; this phase wakes static blocks and handles
 * water and block sounds. After the solver has run, critters deal and take damage according to
 * their row in a table keyed by critter kind. State carried between callbacks lives on the actors,
 * in a block's `flag2` and in the contact-damage switches, so repeated contacts are filtered
 * there.
 */
#include "game/ContactListener.h"

#include <algorithm>
#include <cmath>

#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/critters/CritterInfo.h"
#include "game/actor/item/ItemInfo.h"
#include "game/manager/SoundManager.h"
#include "game/util/PhysVals.h"

namespace vlork {

namespace {

using C = CritterInfo;

// Rows are filled by position, so their order must match the fields of the struct. A fixed hero
// damage replaces the factor: the penguin's factor of 0 is never used, and its hit passes 80 at
// any scale.
constexpr ContactListener::CritterDamage DAMAGE[] = {
    // kind          wood ice stone  hero: factor mult fixed     sound: hard vol by scale
    {C::BEAR,        4,   4,   4,    1,    3,   {},    true,  1,   false},
    {C::POLAR_BEAR,  1.5, 3,   1,    1.75, 1,   {},    true,  0.8, true},
    {C::PENGUIN,     1,   2,   1,    0,    1,   80,    false, 0.8, false},
    {C::RAM,         2,   1,   4,    1.5,  1,   {},    false, 1,   true},
    {C::FISH,        2,   1,   1,    1.2,  1,   {},    false, 1,   false},
    {C::BEAVER,      2,   1,   1,    1,    1,   {},    false, 1,   true},
};

// The cap bounds the sounds too: a block landing on terrain reaches at most 10/10 of SFX_VOLUME,
// one striking another block 10/14, about 0.71.
constexpr double BLOCK_SPEED_CAP = 10;
constexpr double BLOCK_VS_BLOCK_SOUND_SPEED = 14;
constexpr double BLOCK_VS_TERRAIN_SOUND_SPEED = 10;
constexpr double WATER_SPLASH_RISE = 10;
constexpr double HERO_SPLASH_RISE = 100;
constexpr double HERO_SPLASH_SCALE_X = 1.5;
constexpr double HERO_SPLASH_SCALE_Y = 1.8;
// A fish or beaver striking terrain harder than this is knocked out.
constexpr float KNOCK_OUT_IMPULSE = 1;

Actor* actorOf(b2Fixture* f) { return f ? Actor::fromBody(f->GetBody()) : nullptr; }

// False for a null actor, which lets PostSolve pass on actors it has not checked.
bool is(const Actor* a, int type) { return a && a->type() == type; }

// The spawn scale of a critter: its costume's vertical scale, which mirroring leaves alone.
double scaleOf(const Actor* critter) { return critter->costume() ? critter->costume()->scaleY() : 1; }

// Asks PhysVals rather than the body, because Box2D locks the world during contact callbacks and a
// body's own type cannot change there.
bool staticNow(const b2Body* body) { return body && PhysVals::pendingType(body) == b2_staticBody; }

}  // namespace

double ContactListener::CritterDamage::blockMultiplier(std::int32_t material) const {
    switch (material) {
        case ItemInfo::MATERIAL_TYPE_WOOD: return wood;
        case ItemInfo::MATERIAL_TYPE_ICE: return ice;
        case ItemInfo::MATERIAL_TYPE_STONE: return stone;
        default: return 0;
    }
}

const ContactListener::CritterDamage* ContactListener::damageOf(std::int32_t kind) {
    // Null for a kind without a row, and each caller must handle that: a block then gets
    // multiplier 0, and the hero is left unhurt.
    const auto* row = std::find_if(std::begin(DAMAGE), std::end(DAMAGE), [kind](const auto& r) { return r.kind == kind; });
    return row == std::end(DAMAGE) ? nullptr : row;
}

// ---------------------------------------------------------------- begin and end of a contact

void ContactListener::BeginContact(b2Contact* contact) {
    Actor* a = actorOf(contact->GetFixtureA());
    Actor* b = actorOf(contact->GetFixtureB());
    if (!a || !b) return;
    // The flag marks the turn of fixture A's actor. Two touching blocks would otherwise be handled
    // twice, and their handler already plays both sounds.
    beginFromSide(a, b, true);
    beginFromSide(b, a, false);
}

void ContactListener::beginFromSide(Actor* self, Actor* other, bool sideA) {
    switch (self->type()) {
        case Actor::TYPE_CHECK_POINT:
            if (is(other, Actor::TYPE_PLAYER)) self->onContactBegin();
            break;
        case Actor::TYPE_CRITTER:
            if (is(other, Actor::TYPE_BUILDING_BLOCK)) {
                b2Body* block = other->body();
                if (staticNow(block)) {
                    // A critter reaching a block that is still static frees everything in play,
                    // whereas the hero's touch further down frees just the block touched.
                    main_.makeAllItemsInPlayDynamic();
                    PhysVals::setBullet(block, true);
                } else if (block && !PhysVals::pendingBullet(block)) {
                    PhysVals::setBullet(block, true);
                }
            } else if (is(other, Actor::TYPE_WATER)) {
                solveCritterVsWater(self, other);
            }
            break;
        case Actor::TYPE_BUILDING_BLOCK:
            if (is(other, Actor::TYPE_TERRAIN) || (is(other, Actor::TYPE_BUILDING_BLOCK) && sideA))
                solveBuildingBlockRegularContact(self, other);
            else if (is(other, Actor::TYPE_PLAYER) && staticNow(self->body())) {
                PhysVals::setBodyType(self->body(), b2_dynamicBody);
                PhysVals::setBullet(self->body(), true);
            }
            break;
        case Actor::TYPE_WATER:
            if (is(other, Actor::TYPE_PLAYER)) solveWaterVsPlayerContact(self, other);
            break;
        default: break;
    }
}

void ContactListener::solveCritterVsWater(Actor* critter, Actor* water) {
    // The critter is only marked here, since Box2D does not allow bodies to be destroyed inside a
    // callback. Fish are spared.
    if (critter->contactCheckType() != CritterInfo::FISH) critter->toBeRemovedOnUpdate = true;
    main_.soundManager->playWaterSplashSFX(SoundManager::SFX_VOLUME);
    const auto& look = critter->costume();
    main_.gameContentHelper->addWaterSplash(critter->costumeX(), water->costumeY() - WATER_SPLASH_RISE,
                                            look ? look->scaleX() : 1, look ? look->scaleY() : 1);
}

void ContactListener::solveWaterVsPlayerContact(Actor*, Actor* hero) {
    hero->applyDamage(VlorkActor::VLORK_DEFAULT_HP, -1);
    main_.soundManager->playWaterSplashSFX(SoundManager::SFX_VOLUME);
    // Placed from the hero's own height and at a fixed size, unlike a critter's splash, which sits
    // at the water's height and takes the critter's scale.
    main_.gameContentHelper->addWaterSplash(hero->costumeX(), hero->costumeY() - HERO_SPLASH_RISE, HERO_SPLASH_SCALE_X,
                                            HERO_SPLASH_SCALE_Y);
}

void ContactListener::solveBuildingBlockRegularContact(Actor* block, Actor* other) {
    // Lets a block through once; while the flag is set, later contacts return silently. In a pair
    // of blocks only `block` is marked, so the other sounds here and still keeps its own turn.
    if (block->flag2) return;
    block->flag2 = true;
    const b2Body* body = block->body();
    if (!body) return;
    const b2Vec2 v = body->GetLinearVelocity();
    // The sum of the two components, not the true length: a velocity of (3, -4) counts as 7 rather
    // than 5, giving half of SFX_VOLUME against a block and 0.7 of it against terrain.
    const double speed = std::min(double(std::abs(v.x) + std::abs(v.y)), BLOCK_SPEED_CAP);
    SoundManager& sound = *main_.soundManager;
    auto hit = [&sound](const Actor* b, double volume) {
        switch (b->contactCheckType()) {
            case ItemInfo::MATERIAL_TYPE_ICE: sound.playIceHit4SFX(volume); break;
            case ItemInfo::MATERIAL_TYPE_STONE: sound.playRandomStoneHitSFX(volume); break;
            case ItemInfo::MATERIAL_TYPE_WOOD: sound.playRandomWoodHitShortSFX(volume); break;
            default: break;
        }
    };
    if (is(other, Actor::TYPE_BUILDING_BLOCK)) {
        const double volume = SoundManager::SFX_VOLUME * speed / BLOCK_VS_BLOCK_SOUND_SPEED;
        // Both sounds take their volume from the speed of `block`; the other block's speed plays
        // no part.
        hit(other, volume);
        hit(block, volume);
    } else {
        hit(block, SoundManager::SFX_VOLUME * speed / BLOCK_VS_TERRAIN_SOUND_SPEED);
    }
}

void ContactListener::EndContact(b2Contact* contact) {
    Actor* a = actorOf(contact->GetFixtureA());
    Actor* b = actorOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (is(a, Actor::TYPE_CHECK_POINT) && is(b, Actor::TYPE_PLAYER)) a->onContactEnd();
    if (is(b, Actor::TYPE_CHECK_POINT) && is(a, Actor::TYPE_PLAYER)) b->onContactEnd();
}

// ---------------------------------------------------------------- damage after the solver

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    Actor* a = actorOf(contact->GetFixtureA());
    Actor* b = actorOf(contact->GetFixtureB());
    // Only the first contact point counts, and a contact without points gives 0, which is below
    // the knock-out limit.
    const float normalImpulse = impulse && impulse->count > 0 ? impulse->normalImpulses[0] : 0;
    // True means a fish or beaver on side A has settled the contact. Skipping B loses nothing, as
    // critters do not act on each other.
    if (is(a, Actor::TYPE_CRITTER) && postSolveFromSide(a, b, normalImpulse)) return;
    if (is(b, Actor::TYPE_CRITTER)) postSolveFromSide(b, a, normalImpulse);
}

bool ContactListener::postSolveFromSide(Actor* critter, Actor* other, float impulse) {
    const std::int32_t kind = critter->contactCheckType();
    if (kind == CritterInfo::FISH || kind == CritterInfo::BEAVER) {
        solveCritterOutOnAnythingContact(critter, other, impulse);
        return true;
    }
    if (is(other, Actor::TYPE_PLAYER)) solveCritterVsPlayerContact(critter, other);
    else if (is(other, Actor::TYPE_BUILDING_BLOCK)) solveCritterVsBuildingBlockContact(critter, other);
    return false;
}

void ContactListener::solveCritterOutOnAnythingContact(Actor* critter, Actor* other, float impulse) {
    // PostSolve comes again on every step the contact is solved, so this switch is what keeps one
    // touch from dealing damage repeatedly.
    if (!critter->contactDamageEnabled()) return;
    if (is(other, Actor::TYPE_CRITTER)) return;
    if (is(other, Actor::TYPE_BUILDING_BLOCK)) {
        solveCritterVsBuildingBlockContact(critter, other);
        return;
    }
    if (is(other, Actor::TYPE_PLAYER)) {
        solveCritterVsPlayerContact(critter, other);
        return;
    }
    // Reached for terrain and whatever else the tests above let through, a null `other` included.
    // The impulse itself becomes the damage; exactly 1 does nothing.
    if (impulse > KNOCK_OUT_IMPULSE) critter->applyDamage(impulse, 1);
}

void ContactListener::solveCritterVsBuildingBlockContact(Actor* critter, Actor* block) {
    if (!critter->contactDamageEnabled()) return;
    const CritterDamage* row = damageOf(critter->contactCheckType());
    main_.setCrittersDefeated(main_.crittersDefeated() + 1);
    const double damage = CRITTER_VS_BLOCK_DAMAGE * scaleOf(critter);
    critter->applyDamage(damage);
    // The material multiplier applies to the block alone. A ram of scale 1.4 takes 1.4 times the
    // base damage, while a stone block is passed that same amount with multiplier 4.
    block->applyDamage(damage, row ? row->blockMultiplier(block->contactCheckType()) : 0);
}

void ContactListener::solveCritterVsPlayerContact(Actor* critter, Actor* hero) {
    if (!critter->contactDamageEnabled() || !hero->contactDamageEnabled()) return;
    const CritterDamage* row = damageOf(critter->contactCheckType());
    const double scale = scaleOf(critter);
    const double damage = CRITTER_VS_PLAYER_DAMAGE * scale;
    // Comes before the row check, so a critter of a kind without a row is still hurt by the
    // collision.
    critter->applyDamage(damage);
    if (!row) return;
    // A polar bear of scale 1.4 passes 1.4 * 1.75 = 2.45 times the base damage, and its sound
    // plays at 0.8 * 1.4 = 1.12 times SFX_VOLUME.
    hero->applyDamage(row->heroFixed ? *row->heroFixed : damage * row->heroFactor, row->heroMultiplier);
    const double volume = SoundManager::SFX_VOLUME * row->volume * (row->volumeByScale ? scale : 1);
    if (row->hardHit) main_.soundManager->playVlorkHitHardSFX(volume);
    else main_.soundManager->playRandomVlorkHitSFX(volume);
}

}  // namespace vlork
