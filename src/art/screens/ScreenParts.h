#pragma once

// The screens' factories, shared by Screens.cpp and the files that draw them.

#include "platform/DisplayObject.h"
#include "platform/MovieClip.h"
#include "platform/SimpleButton.h"

namespace art::screens {

// The screen the layouts are drawn for.
inline constexpr double SCREEN_W = 1024, SCREEN_H = 768;
// Screens centred by their own size cover this much, their content in the middle, so that a
// larger display is covered too.
inline constexpr double COVER_W = 2048, COVER_H = 1280;
// Screens placed at (0, 0) lay out their content for SCREEN_W x SCREEN_H and reach this far
// right and down with their backdrop.
inline constexpr double VEIL_W = 1920, VEIL_H = 1200;

inline constexpr int LOGO_FRAMES = 130;
inline constexpr double MAP_W = 1000, MAP_H = 600;

platform::MovieClipPtr logoScreen();
platform::MovieClipPtr mainScreen();
platform::MovieClipPtr levelMap();
platform::MovieClipPtr levelNumBadge();
platform::MovieClipPtr levelDisabledMark();
platform::MovieClipPtr levelCompletedMark();
platform::MovieClipPtr loadingPrompt();
platform::MovieClipPtr gameUi();
platform::MovieClipPtr messageBox();
platform::MovieClipPtr previewPrompt();
platform::MovieClipPtr uiInstructions();
platform::MovieClipPtr itemsBarInstructions();
platform::MovieClipPtr shopScreen();
platform::MovieClipPtr winScreen();
platform::MovieClipPtr loseScreen();
platform::MovieClipPtr finalWinScreen();
platform::MovieClipPtr dedicationScreen();
platform::MovieClipPtr itemSlot();
platform::MovieClipPtr itemsBarBase();
platform::MovieClipPtr itemsBarBackground();
platform::MovieClipPtr itemsBarRim();
platform::SimpleButtonPtr scrollButton(double degrees);
platform::SimpleButtonPtr undoBuildButton();
platform::SimpleButtonPtr resetBuildButton();
platform::SimpleButtonPtr confirmBuildButton();
// A button drawn about its centre, moved so that its origin is its top-left corner (dx, dy
// to the left and up of the centre), as the game places the buttons by their corner.
platform::SimpleButtonPtr buttonFromTopLeft(platform::SimpleButtonPtr button, double dx, double dy);

}  // namespace art::screens
