/*
 * Turns Box2D contact events into game reactions. Both fixtures are mapped to their actors, and a
 * contact lacking an actor on either side is dropped. Begin and end events then look for the
 * player paired with a checkpoint, and begin also for water, which hurts the hero and adds sound
 * and splash.
 */
#include "game/ContactListener.h"

#include "game/GameContentHelper.h"
#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/manager/SoundManager.h"

namespace vlork {

namespace {
Actor* actorOf(b2Fixture* f) { return f ? Actor::fromBody(f->GetBody()) : nullptr; }
}  // namespace

void ContactListener::BeginContact(b2Contact* contact) {
    Actor* a = actorOf(contact->GetFixtureA());
    Actor* b = actorOf(contact->GetFixtureB());
    if (!a || !b) return;
    // Either fixture may be the hero's, so the pair is tried both ways round.
    beginFromSide(a, b);
    beginFromSide(b, a);
}

void ContactListener::beginFromSide(Actor* self, Actor* other) {
    if (other->type() != Actor::TYPE_PLAYER) return;
    if (self->type() == Actor::TYPE_CHECK_POINT) self->onContactBegin();
    else if (self->type() == Actor::TYPE_WATER) solveWaterVsPlayerContact(self, other);
}

void ContactListener::solveWaterVsPlayerContact(Actor*, Actor* hero) {
    hero->applyDamage(VlorkActor::VLORK_DEFAULT_HP, -1);
    main_.soundManager->playWaterSplashSFX(SoundManager::SFX_VOLUME);
    main_.gameContentHelper->addWaterSplash(hero->costumeX(), hero->costumeY() - 100, 1.5, 1.8);
}

void ContactListener::EndContact(b2Contact* contact) {
    Actor* a = actorOf(contact->GetFixtureA());
    Actor* b = actorOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (a->type() == Actor::TYPE_CHECK_POINT && b->type() == Actor::TYPE_PLAYER) a->onContactEnd();
    if (b->type() == Actor::TYPE_CHECK_POINT && a->type() == Actor::TYPE_PLAYER) b->onContactEnd();
}

}  // namespace vlork
