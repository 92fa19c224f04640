/*
 * Builds a static Box2D sensor and matching art for each kind of marker, and turns touches into
 * game reactions. The body and the costume are made first, in makeParts(), because the Actor
 * constructor takes both. A touch mostly raises flags for a later update, since contact callbacks
 * run inside a physics step, where bodies cannot be created or destroyed. Messages, the
 * instructions screen and the level end are asked for directly.
 */
#include "game/actor/checkpoint/CheckPoint.h"

#include <cmath>

#include "game/VlorkMain.h"
#include "game/manager/UiManager.h"
#include "game/ui/InfoCheckPoint.h"
#include "game/ui/WinCheckPoint.h"
#include "game/util/PhysVals.h"
#include "platform/Assets.h"

namespace vlork {

namespace {

struct Sensor {
    bool circle;
    double halfWidth, halfHeight;  // the radius for a circle
};

// Sizes are half extents in pixels, so a trigger is a strip 30 wide and 400 tall. False means that
// the kind has no sensor.
bool sensorOf(int kind, Sensor& s) {
    switch (kind) {
        case CheckPoint::TYPE_WIN:
        case CheckPoint::TYPE_PATH_BUILD: s = {false, 40, 40}; return true;
        case CheckPoint::TYPE_DEFENSE: s = {false, 40, 50}; return true;
        case CheckPoint::TYPE_TRIGGER: s = {false, 15, 200}; return true;
        case CheckPoint::TYPE_INFO:
        case CheckPoint::TYPE_SPECIAL_INSTRUCTIONS: s = {true, 35, 35}; return true;
        default: return false;
    }
}

platform::DisplayObjectPtr plainArt(const char* name) {
    platform::DisplayObjectPtr art = platform::createAsset(name);
    // An empty sprite stands in for missing art, so the actor still has a costume and a container.
    if (!art) art = std::make_shared<platform::Sprite>();
    art->setCacheAsBitmap(true);
    return art;
}

}  // namespace

CheckPoint::Parts CheckPoint::makeParts(VlorkMain&, double x, double y, int kind) {
    Parts parts;
    // Cut towards zero: 12.9 becomes 12 and -12.9 becomes -12. It is set before the early return,
    // so an unknown kind still has a centre.
    parts.centre = {std::trunc(x), std::trunc(y)};
    Sensor s;
    if (!sensorOf(kind, s)) return parts;

    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position.Set(float(parts.centre.x / PhysVals::RATIO), float(parts.centre.y / PhysVals::RATIO));
    parts.body = PhysVals::createBody(bd);
    if (parts.body) {
        // Both shapes are declared outside the branch because fd.shape only points at one; it must
        // live until CreateFixture() has copied it.
        b2PolygonShape box;
        b2CircleShape round;
        b2FixtureDef fd;
        fd.density = 1;
        fd.isSensor = true;
        if (s.circle) {
            round.m_radius = float(s.halfWidth / PhysVals::RATIO);
            fd.shape = &round;
        } else {
            box.SetAsBox(float(s.halfWidth / PhysVals::RATIO), float(s.halfHeight / PhysVals::RATIO));
            fd.shape = &box;
        }
        parts.body->CreateFixture(&fd);
    }

    switch (kind) {
        case TYPE_WIN: parts.costume = std::make_shared<WinCheckPoint>(); break;
        case TYPE_DEFENSE: parts.costume = plainArt("DefenseCheckPointMC"); break;
        case TYPE_PATH_BUILD: parts.costume = plainArt("BuilderCheckPointMC"); break;
        case TYPE_INFO:
        case TYPE_SPECIAL_INSTRUCTIONS:
            parts.totem = std::make_shared<InfoCheckPoint>();
            parts.totem->setCacheAsBitmap(true);
            parts.costume = parts.totem;
            break;
        default: break;  // a trigger is never drawn
    }
    return parts;
}

// Delegates so that makeParts() runs once and its result feeds both the base class and the
// members.
CheckPoint::CheckPoint(VlorkMain& game, double x, double y, int kind)
    : CheckPoint(game, kind, makeParts(game, x, y, kind)) {}

// A marker without art gets no container either, so the base class cannot find the game object; it
// is set in the body instead.
CheckPoint::CheckPoint(VlorkMain& game, int kind, Parts parts)
    : Actor(parts.costume ? game.mainSprite : nullptr, parts.body, parts.costume, TYPE_CHECK_POINT),
      game_(game),
      kind_(kind),
      centre_(parts.centre),
      totem_(std::move(parts.totem)) {
    main = &game;
}

CheckPoint::~CheckPoint() = default;

void CheckPoint::onContactBegin() {
    switch (kind_) {
        case TYPE_WIN:
            game_.endLevel(true);
            // The win marker stays in place after the touch, whatever setConsumedOnContact() was
            // told.
            consumedOnContact_ = false;
            break;
        case TYPE_DEFENSE:
            game_.startDefenseModeOnNextUpdate = true;
            // The game shares ownership, so the marker object outlives its removal from the scene.
            // This needs an actor made by create(), as shared_from_this() throws without an owner.
            game_.currDefenseCheckPoint = shared_from_this();
            break;
        case TYPE_INFO:
            if (totem_) totem_->contactBegin();
            if (!infoMessage_.empty()) game_.uiManager->showMessage({0, 20}, infoMessage_);
            break;
        case TYPE_TRIGGER: triggerFunctionOnNextUpdate_ = true; break;
        case TYPE_PATH_BUILD:
            game_.startBuildModeOnNextUpdate = true;
            // This kind starts the build mode and also has its trigger function served, if one is
            // set.
            triggerFunctionOnNextUpdate_ = true;
            break;
        case TYPE_SPECIAL_INSTRUCTIONS:
            if (totem_) totem_->contactBegin();
            game_.uiManager->showInstructionsScreen();
            break;
        // Unknown kinds leave here and are not marked for removal.
        default: return;
    }
    // Only a flag, because the body cannot be destroyed during the step that reports the touch.
    if (consumedOnContact_) toBeRemovedOnUpdate = true;
}

// Undoes what the touch showed; the other kinds have nothing to take back.
void CheckPoint::onContactEnd() {
    if (kind_ == TYPE_INFO) {
        if (totem_) totem_->contactEnd();
        if (!infoMessage_.empty()) game_.uiManager->hideMessage();
    } else if (kind_ == TYPE_SPECIAL_INSTRUCTIONS) {
        if (totem_) totem_->contactEnd();
        game_.uiManager->hideInstructionsScreen();
    }
}

void CheckPoint::callTriggerFunction() {
    if (triggerFunction_) triggerFunction_();
}

}  // namespace vlork
