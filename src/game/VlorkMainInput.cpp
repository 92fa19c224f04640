/*
 * Records touches and keys as plain state, then turns that state into a steering direction and
 * hero movement. The touch handlers store the pointer, the fingers that are down and any drag
 * target. updateDirectionArrow() derives direction_ from the pointer, and checkDirection() acts on
 * it while a touch is held or falls back to the stored keys. A touch therefore steers by the
 * direction that updateDirectionArrow() last left behind.
 */
#include "game/VlorkMain.h"

#include <cmath>

#include "game/actor/VlorkActor.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysVals.h"

namespace vlork {

using platform::TouchEvent;

void VlorkMain::onMouseDownHandler(const TouchEvent& e) {
    // Just touch IDs 0 and 1 are followed, because the ID is the index into tArr_.
    if (e.touchPointID > 1 || e.touchPointID < 0) return;
    mouseDown_ = true;
    cursorMC_->gotoAndStop(3);
    tArr_[std::size_t(e.touchPointID)] = true;
    mouseX_ = e.stageX;
    mouseY_ = e.stageY;
}

void VlorkMain::onMouseMovedHandler(const TouchEvent& e) {
    // A finger that never sent a begin event is ignored, so a hover or roll-over cannot move the
    // pointer.
    if (e.touchPointID > 1 || e.touchPointID < 0 || !tArr_[std::size_t(e.touchPointID)]) return;
    mouseX_ = e.stageX;
    mouseY_ = e.stageY;
    // The pointer is already stored by now, so aiming keeps following the finger even when nothing
    // is being dragged.
    if (uiManager->isReseting) return;
    if (!hasItemOnMouse_ || !mouseJoint_) return;
    const double zoom = currentZoomPercent();
    // Undoes the pan and zoom of the content sprite: with zoom 0.5 and content x at -100, stageX
    // 300 becomes 800. The grab offset is added after the division, so it is in content pixels and
    // does not change with zoom.
    const double x = (e.stageX - gameContentSprite->x()) / zoom;
    const double y = (e.stageY - gameContentSprite->y()) / zoom + ITEM_GRAB_OFFSET_Y;
    mouseJoint()->SetTarget(b2Vec2(float(x / PhysVals::RATIO), float(y / PhysVals::RATIO)));
}

void VlorkMain::onMouseUpHandler(const TouchEvent& e) {
    if (e.touchPointID > 1 || e.touchPointID < 0) return;
    tArr_[std::size_t(e.touchPointID)] = false;
    // 1 - ID is the other finger. While that one is still down the press goes on, and a carried
    // item is not dropped.
    if (tArr_[std::size_t(1 - e.touchPointID)]) return;
    if (uiManager->isReseting) return;
    mouseDown_ = false;
    // Locks the wheel against rolling once the last finger is up; checkDirection() frees it again
    // when the hero walks.
    if (vlork_ && vlork_->wheel()) vlork_->wheel()->SetFixedRotation(true);
    cursorMC_->gotoAndStop(mouseOverUI_ ? 2 : 1);
    if (hasItemOnMouse_) releaseItemOnMouse();
}

void VlorkMain::keyDown(int keyCode) { keyStateArrray_[keyCode] = true; }

void VlorkMain::keyUp(int keyCode) {
    // Cleared before the hero check, so a key released while there is no hero does not stay down.
    keyStateArrray_[keyCode] = false;
    if (!vlork_) return;
    if (keyCode == 72) vlork_->applyDamage(10);
    else if (keyCode == 74) vlork_->applyDamage(50);
    else if (keyCode == 73) vlork_->applyDamage(1, -1);
}

void VlorkMain::showHandCursor() { handCursorMC_->setVisible(true); }
void VlorkMain::showArrowCursor() {
    handCursorMC_->setVisible(false);
    cursorMC_->setVisible(!playerIsBuilding && !playerIsDefending);
}
void VlorkMain::openHandCursor() { handCursorMC_->gotoAndStop(1); }
void VlorkMain::closeHandCursor() { handCursorMC_->gotoAndStop(2); }

void VlorkMain::updateDirectionArrow() {
    if (handMode()) return;
    auto stage = stage_.lock();
    const double pointerY = stage ? stage->mouseY() : mouseY_;
    const double stripY = rightThumbController ? rightThumbController->y() : 0;
    // A strip at y 0 counts as absent, and steering then goes by the angle from the hero.
    if (stripY != 0 && pointerY < stripY + THUMB_STRIP_HEIGHT) {
        const double b = mouseY_ - stripY;
        // Example: with the strip at y 400 and the pointer at y 550, b is 150, which gives the
        // middle band, a diagonal.
        auto band = [b](int top, int middle, int bottom) {
            if (b > 0 && b <= 100) return top;
            if (b > 100 && b <= 200) return middle;
            return bottom;
        };
        if (mouseX_ < THUMB_ZONE_WIDTH) {
            direction_ = band(DIRECTION_UP, DIRECTION_UP_LEFT, DIRECTION_LEFT);
            thumbControlled_ = true;
            cursorMC_->setRotation(direction_);
            return;
        }
        if (mouseX_ > thumbZoneEdge_) {
            direction_ = band(DIRECTION_UP, DIRECTION_UP_RIGHT, DIRECTION_RIGHT);
            thumbControlled_ = true;
            cursorMC_->setRotation(direction_);
            return;
        }
    }
    thumbControlled_ = false;
    if (!vlork_ || !vlork_->body()) return;
    double a;
    if (mouseOverUI_) {
        // 225 lies in the up-left range below, so the arrow has a fixed pose over the UI.
        a = 225;
    } else {
        const b2Vec2 c = vlork_->body()->GetWorldCenter();
        const double zoom = currentZoomPercent();
        // Projects the hero's centre from metres to stage pixels, the reverse of the conversion in
        // onMouseMovedHandler().
        const double dx = mouseX_ - (double(c.x) * PhysVals::RATIO * zoom + gameContentSprite->x());
        const double dy = mouseY_ - (double(c.y) * PhysVals::RATIO * zoom + gameContentSprite->y());
        // Stage y grows downwards, so up is 270. A pointer 100 left of and 100 above the hero
        // gives -135, then 225, which is up-left.
        a = std::floor(std::atan2(dy, dx) * 57.29577951308232 + 0.5);
        if (a < 0) a += 360;
    }
    // Angles from 45 to 135 match no branch, so a pointer below the hero keeps the previous
    // direction.
    if (a >= 345 || a < 45) direction_ = DIRECTION_RIGHT;
    else if (a > 135 && a <= 195) direction_ = DIRECTION_LEFT;
    else if (a > 195 && a <= 255) direction_ = DIRECTION_UP_LEFT;
    else if (a > 255 && a <= 285) direction_ = DIRECTION_UP;
    else if (a > 285 && a < 345) direction_ = DIRECTION_UP_RIGHT;
    cursorMC_->setRotation(direction_);
}

// "And nothing more" in the diagonal cases is read as the end of the whole steering step:
// the wheel is neither freed nor locked and stop() is not called, as the up case says
// outright. So a diagonal held in the air steers without standing the hero each frame.
void VlorkMain::checkDirection() {
    // Cleared before any return, so a blocked hero does not keep last frame's flags.
    rightPressed_ = leftPressed_ = upPressed_ = false;
    if (mouseOverUI_ || hasItemOnMouse_ || vlorkLocked || !vlork_) return;
    VlorkActor& hero = *vlork_;
    auto diagonal = [&hero](int sign) {
        if (!hero.groundSensorIsTouching()) {
            if (sign > 0) hero.moveRight();
            else hero.moveLeft();
            return;
        }
        if (!hero.canJump()) return;
        hero.jump(sign > 0 ? VlorkActor::JUMP_DIRECTION_RIGHT : VlorkActor::JUMP_DIRECTION_LEFT);
    };
    if (mouseDown_) {
        switch (direction_) {
            case DIRECTION_RIGHT:
                hero.moveRight();
                rightPressed_ = true;
                break;
            case DIRECTION_LEFT:
                hero.moveLeft();
                leftPressed_ = true;
                break;
            case DIRECTION_UP:
                // A refused jump returns before stop(); a jump that happens goes on to it, since
                // neither side flag is set.
                if (!hero.canJump(true)) return;
                hero.jump(VlorkActor::JUMP_DIRECTION_UP);
                break;
            case DIRECTION_UP_LEFT: return diagonal(-1);
            case DIRECTION_UP_RIGHT: return diagonal(1);
            default: break;
        }
    } else {
        auto down = [this](int code) {
            // find() keeps polling from adding an entry for a key that was never pressed.
            auto it = keyStateArrray_.find(code);
            return it != keyStateArrray_.end() && it->second;
        };
        upPressed_ = down(platform::Keys::UP) || down(87);
        rightPressed_ = down(platform::Keys::RIGHT) || down(68);
        // Right wins when both sides are held.
        leftPressed_ = !rightPressed_ && (down(platform::Keys::LEFT) || down(65));
        if (rightPressed_ || leftPressed_) {
            const int sign = rightPressed_ ? 1 : -1;
            if (upPressed_) {
                if (!hero.groundSensorIsTouching()) {
                    diagonal(sign);
                    return;
                }
                // After a diagonal jump from the ground, control still reaches the plain up step
                // below, where canJump(true) is asked again and a refusal ends the call.
                if (!hero.canJump()) return;
                hero.jump(sign > 0 ? VlorkActor::JUMP_DIRECTION_RIGHT : VlorkActor::JUMP_DIRECTION_LEFT);
            } else if (sign > 0) {
                hero.moveRight();
            } else {
                hero.moveLeft();
            }
        }
        if (upPressed_) {
            if (!hero.canJump(true)) return;
            hero.jump(VlorkActor::JUMP_DIRECTION_UP);
        }
    }
    if (rightPressed_ || leftPressed_) {
        if (hero.wheel()) hero.wheel()->SetFixedRotation(false);
    } else {
        hero.stop();
    }
}

}  // namespace vlork
