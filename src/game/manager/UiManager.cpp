/*
 * Makes the screens and controls, wires their buttons and moves the game from one screen to the
 * next. The flow runs from logo to main screen, map and level, and after the last level to the
 * final and dedication screens. Methods that open a screen first call clearScreens and then add
 * theirs to main_. The ways out of a level clear it and then open a screen or start a level, using
 * the map's last loaded level or the level manager's current one.
 */
#include "game/manager/UiManager.h"

#include <cstdio>
#include <string>

#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/manager/LevelManager.h"
#include "game/manager/LevelStats.h"
#include "game/manager/SoundManager.h"
#include "game/ui/ClipWiring.h"
#include "game/ui/screen/LevelMapScreen.h"
#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

namespace vlork {

using platform::DisplayObjectPtr;
using platform::Event;
using platform::MouseEvent;

namespace {

// An element made from its art, named for the display paths; an empty clip where the art
// is missing, so that the flow goes on (the registry says once which name it lacks).
DisplayObjectPtr element(const char* asset, const char* name, bool visible = true) {
    DisplayObjectPtr e = platform::createAsset(asset);
    if (!e) e = std::make_shared<platform::MovieClip>();
    e->setName(name);
    e->setVisible(visible);
    return e;
}

// Gives null for null and for anything that is not a clip, so callers test the result before they
// touch frames.
platform::MovieClip* clipOf(const DisplayObjectPtr& o) { return dynamic_cast<platform::MovieClip*>(o.get()); }

// The logo lasts at least its 120 frames: art that is missing, not a clip, or too short is
// held in a blank clip of that length.
platform::MovieClipPtr logoClip() {
    constexpr int frames = UiManager::LOGO_FRAMES;
    DisplayObjectPtr art = platform::createAsset("LogoScreen");
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(art);
    if (clip && clip->totalFrames() >= frames) return clip;
    // Art that is missing altogether gets no message here, since the registry has already named
    // it.
    if (art) std::fprintf(stderr, "vlork: the logo art is shorter than %d frames; it is held so long\n", frames);
    // onLogoFrame waits for the clip to reach LOGO_FRAMES, which a shorter clip could never do.
    // The holder supplies the frames and shows the art as its child.
    auto holder = std::make_shared<platform::MovieClip>();
    holder->setTotalFrames(frames);
    if (art) holder->addChild(art);
    return holder;
}

// Names the element for its display path.
template <typename T>
std::shared_ptr<T> named(std::shared_ptr<T> e, const char* name) {
    e->setName(name);
    return e;
}

}  // namespace

// The elements must exist before they are wired, because wireElements uses them at once.
UiManager::UiManager(VlorkMain& main) : main_(main) {
    makeElements();
    wireElements();
    nextLevelTimer_ = std::make_shared<platform::Timer>(NEXT_LEVEL_DELAY_MS, 1);
    nextLevelTimer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](Event&) {
        // The map's number moves on only when the delay is over: with level 6 just played, this
        // sets 7 and starts 7.
        levelMapScreen->setLastLevelLoaded(levelMapScreen->lastLevelLoaded() + 1);
        doLevel(levelMapScreen->lastLevelLoaded());
    });
    restartTimer_ = std::make_shared<platform::Timer>(RESET_GUARD_MS, 1);
    // isReseting therefore stays true for RESET_GUARD_MS after the latest restart.
    restartTimer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](Event&) { isReseting = false; });
}

// Timers, wirings and frame listeners can call back into this object, so they are ended before its
// members go. A listener id of 0 means that none is attached.
UiManager::~UiManager() {
    nextLevelTimer_->stop();
    restartTimer_->stop();
    wirings_.clear();
    if (logoListener_) logoScreen->removeEventListener(logoListener_);
    if (swirlListener_) loadingPrompt->removeEventListener(swirlListener_);
}

void UiManager::makeElements() {
    logoScreen = logoClip();
    logoScreen->setName("logoScreen");
    logoScreen->stop();
    mainScreen = element("MainScreen", "mainScreen");
    levelMapScreen = std::make_shared<LevelMapScreen>(*this, 5, 0);
    levelMapScreen->setName("levelMapScreen");
    gameUI = named(std::make_shared<GameUI>(), "gameUI");
    itemsBar = std::make_shared<ItemsBar>(main_, ITEMS_BAR_X);
    previewScreen = element("PreviewPromptMC", "previewScreen");
    previewScreen->setPosition(60, 10);
    msgScreen = named(std::make_shared<MessageScreen>(), "msgScreen");
    makeBuildButtons();
    shopScreen = element("ShopScreenMC", "shopScreen");
    shopScreen->setPosition(5, 94);
    winScreen = named(std::make_shared<WinScreen>(), "winScreen");
    loseScreen = named(std::make_shared<LoseScreen>(), "loseScreen");
    finalWinScreen = element("FinalWinScreen", "finalWinScreen");
    dedicationScreen = element("DedicationScreen", "dedicationScreen");
    if (auto* clip = clipOf(dedicationScreen)) clip->gotoAndStop(1);
    // Attached once: the screen is shown again at every end of the game.
    dedicationScreen->addEventListener(MouseEvent::CLICK, [this](Event&) { doLogo(); });
    uiInstructionsScreen = element("UiInstructionsScreen", "uiInstructionsScreen");
    itemsBarInstructionsScreen = element("ItemsBarInstructionsScreen", "itemsBarInstructionsScreen");
    loadingPrompt = element("LoadingPromptMC", "loadingPrompt");
    // Pictures, not controls: what lies under them still takes presses and clicks.
    for (const DisplayObjectPtr& picture : {loadingPrompt, uiInstructionsScreen, itemsBarInstructionsScreen}) {
        picture->setMouseEnabled(false);
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(picture.get())) c->setMouseChildren(false);
    }
}

void UiManager::makeBuildButtons() {
    undoBuildBtn = element("UndoBuildBTN", "undoBuildBtn", false);
    undoBuildBtn->setPosition(103, 50);
    resetBuildBtn = element("ResetBuildBTN", "resetBuildBtn", false);
    resetBuildBtn->setPosition(107, 95);
    // Both confirm buttons use the same art at the same place, so showing the two together would
    // stack them. The first ends path building, the second launches the critters.
    confirmBuildBtn1 = element("ConfirmBuildBTN", "confirmBuildBtn1", false);
    confirmBuildBtn1->setPosition(678, 84);
    confirmBuildBtn2 = element("ConfirmBuildBTN", "confirmBuildBtn2", false);
    confirmBuildBtn2->setPosition(678, 84);
    for (auto& button : {undoBuildBtn, resetBuildBtn, confirmBuildBtn1, confirmBuildBtn2}) trackPointerOver(button);
    undoBuildBtn->addEventListener(MouseEvent::CLICK, [this](Event&) { main_.undoLastBlock(); });
    resetBuildBtn->addEventListener(MouseEvent::CLICK, [this](Event&) { main_.resetBlocks(); });
    confirmBuildBtn1->addEventListener(MouseEvent::CLICK, [this](Event&) { main_.endPathBuilderMode(); });
    confirmBuildBtn2->addEventListener(MouseEvent::CLICK, [this](Event&) {
        // With a block still held there is no launch, and the build goes on with its buttons.
        if (main_.hasItemOnMouse()) return;
        main_.launchCritters();
        for (auto& button : {confirmBuildBtn2, resetBuildBtn, undoBuildBtn}) button->setVisible(false);
    });
}

ClipWiring& UiManager::wiring(const DisplayObjectPtr& clip) {
    // Each wiring has its own allocation, so the reference returned here stays valid when the
    // vector grows with later calls.
    wirings_.push_back(std::make_unique<ClipWiring>(clip));
    return *wirings_.back();
}

// Both sizes must be above zero before anything is centred; otherwise the positions would be
// worked out from an empty stage.
bool UiManager::screenSizeKnown() const { return main_.realStageWidth > 0 && main_.realStageHeight > 0; }

void UiManager::wireElements() {
    auto sizeKnown = [this] { return screenSizeKnown(); };
    // Turns a method of this class into a wiring callback for a button. The method pointer is
    // captured by value, because the click comes long after this function has returned.
    auto onClick = [this](void (UiManager::*step)()) {
        return [this, step](const DisplayObjectPtr& button) {
            button->addEventListener(MouseEvent::CLICK, [this, step](Event&) { (this->*step)(); });
        };
    };
    // The same for controls that act as soon as the button goes down instead of on a full click,
    // such as those of the HUD.
    auto onPress = [this](void (UiManager::*step)()) {
        return [this, step](const DisplayObjectPtr& button) {
            button->addEventListener(MouseEvent::MOUSE_DOWN, [this, step](Event&) { (this->*step)(); });
        };
    };

    wiring(mainScreen)
        .await("startBtn", [this](const DisplayObjectPtr& button) {
            button->addEventListener(MouseEvent::CLICK, [this](Event&) { doLevelMap(); });
        })
        .awaitCondition(sizeKnown)
        .finish([this] { centre(mainScreen); });

    {
        auto& map = wiring(levelMapScreen);
        map.await("levelsCont");
        // The paths run from levelsCont/level1 to the number NUM_LEVELS, so the map art needs a
        // child for each of them.
        for (int n = 1; n <= LevelMapScreen::NUM_LEVELS; ++n) map.await("levelsCont/level" + std::to_string(n));
        map.awaitCondition(sizeKnown).finish([this] {
            // The selectors are set up first, because the saved states are applied to them.
            // Without saved states they keep what they were set up with.
            levelMapScreen->initLevelSelectors();
            if (const auto& states = main_.levelStates()) levelMapScreen->applyLevelStates(*states);
            levelMapScreen->placeOnScreen(main_.realStageWidth, main_.realStageHeight);
        });
    }

    {
        auto& hud = wiring(gameUI);
        hud.await("hpBarMC");
        std::vector<std::string> digits;
        // Gives scoreDigit1 to scoreDigit7, the seven digits of the score.
        for (int i = 1; i <= 7; ++i) digits.push_back("scoreDigit" + std::to_string(i));
        hud.awaitAll(digits)
            .await("gemsTF")
            .await("shopBtn", onPress(&UiManager::onShopButton))
            .await("resetBtn", onPress(&UiManager::restartLevel))
            .await("closeBtn", onPress(&UiManager::leaveLevel))
            .await("soundMC", [this](const DisplayObjectPtr& soundMC) {
                // The switch's own listener: a plain pointer, or the switch would keep itself alive.
                auto* clip = clipOf(soundMC);
                soundMC->addEventListener(MouseEvent::MOUSE_DOWN, [this, clip](Event&) { switchSound(clip); });
            });
    }

    // The preview tour is dormant (no level has stops); either answer lets the hero go.
    auto previewButton = [this](bool tour) {
        return [this, tour](const DisplayObjectPtr& button) {
            trackPointerOver(button);
            button->addEventListener(MouseEvent::CLICK, [this, tour](Event&) {
                if (tour) main_.startLevelPreview();
                main_.vlorkLocked = false;
                previewScreen->setVisible(false);
            });
        };
    };
    wiring(previewScreen).await("yesBtn", previewButton(true)).await("noBtn", previewButton(false)).finish([this] {
        previewScreen->setVisible(false);
    });

    wiring(msgScreen)
        .await("msgTF", [this](const DisplayObjectPtr&) { msgScreen->setMessage(""); })
        .finish([this] {
            msgScreen->setCacheAsBitmap(true);
            // Hidden until showMessage; a press on the message also puts it away, even when its
            // time has not run out.
            msgScreen->setVisible(false);
            msgScreen->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { hideMessage(); });
        });

    {
        auto& shop = wiring(shopScreen);
        // The index is passed on, not just the clip, because it also selects the price in
        // SHOP_ITEMS and the entry in swagArray. The two must keep the same order.
        for (std::size_t i = 0; i < SHOP_ITEMS.size(); ++i)
            shop.await(SHOP_ITEMS[i].clip, [this, i](const DisplayObjectPtr& item) { wireShopItem(i, item); });
        shop.whileWaiting([this] { shopScreen->setPosition(5, 94); }).finish([this] { assesShopScreenItemsState(); });
    }

    std::vector<std::string> winFields;
    // Each pair adds two names, the field of the run and the field of the best, to one flat list.
    for (const auto& [run, best] : WinScreen::FIELDS) winFields.insert(winFields.end(), {run, best});
    wiring(winScreen)
        .awaitAll({"closeBtn", "nextBtn"},
                  [this](const std::vector<DisplayObjectPtr>& buttons) {
                      // The buttons come in the order of the names above: 0 is closeBtn and 1 is
                      // nextBtn.
                      buttons[0]->addEventListener(MouseEvent::CLICK, [this](Event&) { closeWinScreen(); });
                      buttons[1]->addEventListener(MouseEvent::CLICK, [this](Event&) { nextLevel(); });
                  })
        .awaitAll(winFields)
        .awaitCondition(sizeKnown)
        .finish([this] {
            winScreen->setCacheAsBitmap(true);
            winScreen->setVisible(false);
            // Puts the screen's origin at the middle of the stage, unlike centre(), which works
            // from the screen's width and height.
            winScreen->setPosition(main_.realStageHalfWidth, main_.realStageHalfHeight);
        });

    wiring(loseScreen)
        .await("exitBtn", onClick(&UiManager::leaveLevel))
        .await("tryAgainBtn", onClick(&UiManager::restartLevel))
        .await("messageTF")
        .await("spotLightAnimMC", [this](const DisplayObjectPtr&) { loseScreen->stopSpotLight(); })
        .finish([this] {
            loseScreen->setCacheAsBitmap(true);
            // Starts hidden, and doLevel hides it again before each level.
            loseScreen->setVisible(false);
        });

    wiring(finalWinScreen).finish([this] { finalWinScreen->setVisible(false); });

    auto cache = [](const DisplayObjectPtr& child) { child->setCacheAsBitmap(true); };
    auto& prompt = wiring(loadingPrompt).await("swirlMC", cache).await("loadingTextMC", cache);
    prompt.awaitCondition(sizeKnown).finish([this] {
        loadingPrompt->setPosition(main_.realStageHalfWidth, main_.realStageHalfHeight);
        // Held weakly, so that the frame listener does not keep the art alive; if the swirl has
        // gone, the frame does nothing.
        std::weak_ptr<platform::DisplayObject> swirl = findChild(*loadingPrompt, "swirlMC");
        swirlListener_ = loadingPrompt->addEventListener(Event::ENTER_FRAME, [swirl](Event&) {
            if (auto s = swirl.lock()) s->setRotation(s->rotation() + 1);
        });
    });
}

// ---------------------------------------------------------------- the flow

void UiManager::doLogo() {
    // Also reached by a click on the dedication screen, so it must work for a second showing: the
    // clip goes back to frame 1 and the jingle is allowed again.
    clearScreens();
    centre(logoScreen);
    logoScreen->gotoAndPlay(1);
    logoScreen->setVisible(true);
    main_.addChild(logoScreen);
    logoJinglePlayed_ = false;
    // Without this, a showing that began before the last one ended would leave two listeners, and
    // onLogoFrame would run twice in each frame.
    if (logoListener_) logoScreen->removeEventListener(logoListener_);
    logoListener_ = logoScreen->addEventListener(Event::ENTER_FRAME, [this](Event&) { onLogoFrame(); });
}

void UiManager::endLogo() {
    logoScreen->removeEventListener(logoListener_);
    // Zero marks the listener as gone, which doLogo and the destructor test before they remove
    // one.
    logoListener_ = 0;
    logoScreen->stop();
}

void UiManager::onLogoFrame() {
    // A level started straight away (not through the menus) has taken the logo off: its
    // cycle ends there.
    if (!main_.hasChild(logoScreen.get())) return endLogo();
    // Once per showing, whichever comes first in a frame: this handler or the clip's advance.
    if (!logoJinglePlayed_) {
        logoJinglePlayed_ = true;
        main_.soundManager->playLogoTwinkle(SoundManager::SFX_VOLUME);
    }
    // The logo stays up until its clip has reached frame LOGO_FRAMES.
    if (logoScreen->currentFrame() < LOGO_FRAMES) return;
    // The listener goes before the main screen opens, so no later frame can open it again.
    endLogo();
    doMain();
}

void UiManager::doMain() {
    clearScreens();
    mainScreen->setVisible(true);
    main_.addChild(mainScreen);
    SoundManager& sound = *main_.soundManager;
    sound.setMusicVolume(0);
    sound.playMenuMusic(true, true, 12);
    sound.stopMenuMusic(true, 0.1);
    sound.setMusicVolume(SoundManager::DEFAULT_MUSIC_VOLUME);
    sound.playMenuMusic(true, true, 12);
}

void UiManager::doLevelMap(const std::vector<std::int32_t>& unlock) {
    clearScreens();
    main_.addChild(levelMapScreen);
    // Only the listed levels are enabled; an empty list leaves the selectors as they are.
    for (std::int32_t n : unlock) levelMapScreen->enableLevel(n);
}

void UiManager::doLevel(int levelNum) {
    // The delayed start set up by nextLevel, if there was one, has now arrived.
    levelStartPending_ = false;
    clearScreens();
    // These may still be visible from the level before, and clearScreens only takes screens off
    // the stage without changing their visibility.
    for (const DisplayObjectPtr& e : {undoBuildBtn, resetBuildBtn, confirmBuildBtn1, confirmBuildBtn2,
                                      DisplayObjectPtr(msgScreen), previewScreen, DisplayObjectPtr(winScreen),
                                      DisplayObjectPtr(loseScreen)})
        e->setVisible(false);
    // The level is started before the HUD is set up, and the health shown next is read from the
    // hero of the new level.
    main_.startLevel(levelNum);
    main_.initGameUi();
    // The bar takes a fraction: a hero with VLORK_DEFAULT_HP gives 1, one with half of it gives
    // 0.5.
    if (main_.vlork()) updatePlayerHP(main_.vlork()->hp() / VlorkActor::VLORK_DEFAULT_HP);
    // A restart or a next level finds the loop already running; attaching it again would run the
    // game's frame work twice.
    if (!main_.frameLoopAttached()) main_.attachFrameLoop();
}

void UiManager::takeOff(const DisplayObjectPtr& e) {
    // Does nothing for null or for an element that is not on the stage, so clearScreens can list
    // every candidate without knowing which one is up.
    if (e && main_.hasChild(e.get())) main_.removeChild(e);
}

void UiManager::clearScreens() {
    // The loading prompt and the win screen are not in this list: the prompt stays until
    // hideLoadingPrompt, and the win screen is put away with its own hide().
    for (const DisplayObjectPtr& e : {DisplayObjectPtr(logoScreen), mainScreen, DisplayObjectPtr(levelMapScreen),
                                      DisplayObjectPtr(main_.uiSprite), DisplayObjectPtr(loseScreen), finalWinScreen,
                                      dedicationScreen})
        takeOff(e);
}

void UiManager::showLoadingPrompt() { main_.addChild(loadingPrompt); }
void UiManager::hideLoadingPrompt() { takeOff(loadingPrompt); }

// Replaces what an abandoned run earned with the level's earlier best. With 20 gems in all and a
// best of 5, the start leaves 15; a run that finds 3 makes 18, and leaving gives 18 - 3 + 5 = 20
// again. The score is treated in the same way.
void UiManager::correctTotalsOnLeave() {
    // A start that failed early took nothing out; then there is nothing to give back.
    if (!main_.levelBestsTakenOut()) return;
    const LevelStats* best = main_.levelManager->lastLevelStats();
    // A level without a recorded win gives back zero.
    const int bestGems = best ? best->bestNumGems() : 0;
    const int bestScore = best ? best->bestScore() : 0;
    // Uses the running level's own counts, so both callers come here before they call clearLevel.
    main_.consumeGems(main_.levelNumGems());
    main_.awardGems(bestGems);
    main_.setScore(main_.score() - main_.levelScore());
    main_.setScore(main_.score() + bestScore);
}

void UiManager::runEndLevelTrigger() {
    // The function is copied out before it is called, and a level without an end trigger is
    // skipped.
    if (auto trigger = main_.levelManager->currentLevel().endLevelTrigger) trigger();
}

bool UiManager::onLastLevel() const { return main_.levelManager->isOnLastLevel(); }

// Serves both the close button of the HUD and the exit button of the lose screen, so it hides both
// end screens, whichever is up.
void UiManager::leaveLevel() {
    winScreen->hide();
    loseScreen->hide();
    correctTotalsOnLeave();
    main_.clearLevel();
    // The trigger is read after clearLevel, so clearLevel has to leave the current level's entry
    // in place.
    runEndLevelTrigger();
    doLevelMap();
}

void UiManager::restartLevel() {
    isReseting = true;
    // Reset before start, so that a second restart within the guard time gets the full time again.
    restartTimer_->reset();
    restartTimer_->start();
    correctTotalsOnLeave();
    loseScreen->hide();
    main_.clearLevel();
    // The end trigger is not run on a restart, so the level's track does not give way to the menu
    // music in between.
    doLevel(main_.levelManager->levelNum());
}

// Follows a won run, so the totals are not corrected as they are in leaveLevel and restartLevel.
void UiManager::nextLevel() {
    finalWinScreen->setVisible(false);
    winScreen->hide();
    main_.clearLevel();
    runEndLevelTrigger();
    // Still the level just won, since the timer raises the number later: with 6 played, 6 is
    // marked as completed and 7 enabled.
    const int played = levelMapScreen->lastLevelLoaded();
    levelMapScreen->setAsCompleted(played);
    if (onLastLevel()) {
        showFinalWinScreen();
        // The save follows the marking of the map here and on the other path below, so that it
        // comes after the new states are set.
        main_.saveGameProgress();
        return;
    }
    levelMapScreen->enableLevel(played + 1);
    main_.saveGameProgress();
    // Either strip may be missing.
    for (auto& strip : {main_.leftThumbController, main_.rightThumbController})
        if (strip) strip->setVisible(false);
    main_.addChild(levelMapScreen);
    showLoadingPrompt();
    // Stays set through the delay until doLevel clears it. Meanwhile the map is on the stage with
    // the loading prompt above it.
    levelStartPending_ = true;
    nextLevelTimer_->reset();
    nextLevelTimer_->start();
}

void UiManager::closeWinScreen() {
    finalWinScreen->setVisible(false);
    winScreen->hide();
    main_.clearLevel();
    const int won = levelMapScreen->lastLevelLoaded();
    levelMapScreen->setAsCompleted(won);
    runEndLevelTrigger();
    if (onLastLevel()) {
        showFinalWinScreen();
    } else {
        // Closing the win screen opens the whole set of levels that this one unlocks, while
        // nextLevel enables only the next number. Without a selector the set is worked out from
        // the level number.
        const LevelSelector* selector = levelMapScreen->selector(won);
        doLevelMap(selector ? selector->unlockIndexes() : LevelMapScreen::unlockIndexesOf(won));
    }
    // Comes after doLevelMap, which has just enabled the unlocked levels.
    main_.saveGameProgress();
}

void UiManager::showFinalWinScreen() {
    clearScreens();
    finalWinScreen->setVisible(true);
    if (auto* clip = clipOf(finalWinScreen)) clip->gotoAndPlay(1);
    main_.addChild(finalWinScreen);
    // The tween runs from alpha 0 to the value found now, so the screen must be fully opaque
    // first; a fade cut short earlier would otherwise leave it partly transparent.
    finalWinScreen->setAlpha(1);
    platform::TweenVars fade;
    fade.props = {{"alpha", 0.0}};
    fade.onComplete = [this] {
        // Clicks count only once the fade-in is complete, and a listener that is already attached
        // is not doubled.
        if (finalWinClick_) return;
        finalWinClick_ = finalWinScreen->addEventListener(MouseEvent::CLICK, [this](Event&) {
            finalWinScreen->removeEventListener(finalWinClick_);
            // Back to zero, so that the next showing of this screen can attach its listener again.
            finalWinClick_ = 0;
            finalWinScreen->setVisible(false);
            main_.clearLevel();
            showDedicationScreen();
        });
    };
    platform::Tweener::from(finalWinScreen, 2, std::move(fade));
}

void UiManager::showDedicationScreen() {
    clearScreens();
    main_.addChild(dedicationScreen);
    dedicationScreen->setVisible(true);
    dedicationScreen->setUseHandCursor(true);
}

// ---------------------------------------------------------------- what the screen shows

std::string UiManager::screen() const {
    // Only pairs objects with names. Which name is given depends on the order of the children of
    // main_, not on the order here.
    const std::pair<const platform::DisplayObject*, const char*> screens[] = {
        {loadingPrompt.get(), "loading"},      {logoScreen.get(), "logo"},
        {mainScreen.get(), "main"},            {levelMapScreen.get(), "map"},
        {dedicationScreen.get(), "dedication"}, {finalWinScreen.get(), "finalWin"},
        {loseScreen.get(), "lose"},            {winScreen.get(), "win"},
        {main_.uiSprite.get(), "level"},
    };
    const auto& children = main_.children();
    // Goes from the topmost child down and skips hidden ones: with the prompt above the map the
    // answer is loading. If no visible child is in the table, the name is empty.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->visible()) continue;
        for (const auto& [object, name] : screens)
            if (it->get() == object) return name;
    }
    return "";
}

std::vector<int> UiManager::levelStates() const {
    std::vector<int> states;
    // The order is that of the selectors, so the first entry belongs to the first selector.
    for (const auto& selector : levelMapScreen->levelMC_Vec()) states.push_back(selector->state());
    return states;
}

void UiManager::centre(const DisplayObjectPtr& screen) {
    // A screen 700 wide on a stage 760 wide goes to x = 30. One 800 wide goes to -20 and hangs
    // over equally on both sides.
    screen->setPosition((main_.realStageWidth - screen->width()) / 2, (main_.realStageHeight - screen->height()) / 2);
}

void UiManager::centreScreens() {
    for (const DisplayObjectPtr& screen : {DisplayObjectPtr(logoScreen), mainScreen, DisplayObjectPtr(levelMapScreen)})
        centre(screen);
}

// ---------------------------------------------------------------- interface elements

void UiManager::trackPointerOver(const DisplayObjectPtr& control) {
    // The flag tells the game that the pointer is on a control, and the cursor shows its second
    // frame meanwhile; leaving the control reverses both.
    control->addEventListener(MouseEvent::MOUSE_OVER, [this](Event&) {
        main_.setMouseOverUI(true);
        main_.cursorMC().gotoAndStop(2);
    });
    control->addEventListener(MouseEvent::MOUSE_OUT, [this](Event&) {
        main_.setMouseOverUI(false);
        main_.cursorMC().gotoAndStop(1);
    });
}

void UiManager::switchSound(platform::MovieClip* clip) {
    if (!clip) return;
    // Frame 1 of the switch means that sound is on. A press on frame 1 therefore goes to 2 and
    // turns it off, and any other frame goes back to 1 and turns it on.
    const bool on = clip->currentFrame() != 1;
    clip->gotoAndStop(on ? 1 : 2);
    main_.soundManager->setSoundOn(on);
}

// ---------------------------------------------------------------- the shop

void UiManager::onShopButton() {
    // During a preview or a zoom the button neither opens nor closes the shop.
    if (main_.levelPreview() || main_.isZooming) return;
    const bool open = !shopScreen->visible();
    shopScreen->setVisible(open);
    // The pause follows the shop: opening it pauses the game and closing it lets the game go on.
    if (open)
        main_.pauseGame();
    else
        main_.unpauseGame();
}

void UiManager::wireShopItem(std::size_t index, const DisplayObjectPtr& item) {
    // The handlers hold the item weakly: it belongs to the shop's art.
    std::weak_ptr<platform::DisplayObject> weak = item;
    // Makes the handler for the pointer coming and for its leaving. Only an item that is for sale
    // grows or fades, but the flag for the pointer is set whatever the item's state.
    auto hover = [this, weak](double scale, double alpha, bool over) {
        return [this, weak, scale, alpha, over](Event&) {
            auto it = weak.lock();
            auto* clip = clipOf(it);
            if (clip && clip->currentFrame() == SHOP_FOR_SALE) {
                // A quick move in and out would otherwise leave two tweens pulling the same scale
                // and alpha in opposite directions.
                platform::Tweener::killTweensOf(it.get());
                platform::TweenVars vars;
                vars.props = {{"scaleX", scale}, {"scaleY", scale}, {"alpha", alpha}};
                platform::Tweener::to(it, SHOP_HOVER_TIME, std::move(vars));
            }
            main_.setMouseOverUI(over);
        };
    };
    item->addEventListener(MouseEvent::ROLL_OVER, hover(SHOP_HOVER_SCALE, 1, true));
    item->addEventListener(MouseEvent::ROLL_OUT, hover(1, SHOP_REST_ALPHA, false));
    item->addEventListener(MouseEvent::CLICK, [this, index](Event&) { buyShopItem(index); });
    // Both fields get the same price, and one that the art lacks is skipped.
    for (const char* field : {"priceTF", "dearPriceTF"})
        if (auto* price = dynamic_cast<platform::TextField*>(findChild(*item, field).get()))
            price->setText(std::to_string(SHOP_ITEMS[index].cost));
}

void UiManager::assesShopScreenItemsState() {
    for (std::size_t i = 0; i < SHOP_ITEMS.size(); ++i) {
        auto* clip = clipOf(findChild(*shopScreen, SHOP_ITEMS[i].clip));
        if (!clip) continue;
        // Owning an item comes before its price, so a bought item never goes back on sale when
        // gems run short.
        if (main_.swagArray[i] != 0)
            clip->gotoAndStop(SHOP_OWNED);
        else
            clip->gotoAndStop(main_.gemsNumTotal() >= SHOP_ITEMS[i].cost ? SHOP_FOR_SALE : SHOP_TOO_DEAR);
    }
}

void UiManager::buyShopItem(std::size_t index) {
    auto* clip = clipOf(findChild(*shopScreen, SHOP_ITEMS[index].clip));
    // The frame shown is the test for both price and ownership, so assesShopScreenItemsState must
    // run after a change in gems or owned items for this test to hold.
    if (!clip || clip->currentFrame() != SHOP_FOR_SALE) return;
    main_.swagArray[index] = 1;
    main_.updateSwag();
    main_.consumeGems(SHOP_ITEMS[index].cost, true);
    // The gems are spent by now, so other items may change too: 50 gems less 30 leaves 20, and a
    // second item at 30 becomes too dear.
    assesShopScreenItemsState();
}

// ---------------------------------------------------------------- the end of a level

void UiManager::holdHero() {
    if (main_.vlork()) main_.vlork()->deactivate();
    // Set even when there is no hero to deactivate.
    main_.vlorkLocked = true;
}

void UiManager::showWinScreen() {
    gameUI->showResetAndClose(false);
    holdHero();
    winScreen->show();
    main_.cursorMC().setVisible(false);

    LevelManager& levels = *main_.levelManager;
    // The figures of the run are read once here, so that the screen and the record get the same
    // values.
    const int level = levels.levelNum(), frames = main_.levelFrameTime(), items = itemsBar->itemsLen();
    const int critters = main_.crittersDefeated(), gems = main_.levelNumGems();
    const WinScreen::Score run =
        WinScreen::score(items, main_.vlork() ? main_.vlork()->hp() : 0, critters, main_.levelScore());
    winScreen->showRun({frames, items, run.health, critters, gems, run.extra, run.final()});
    // Recorded before the best results are read, so a run that sets a new best already shows in
    // the best column. The values keep the order of showRun above.
    levels.chalengeLevelStats(level, frames, items, run.health, critters, gems, run.extra, run.final());
    if (const LevelStats* best = levels.getLevelStats(level))
        winScreen->showBest({best->bestLevelTime(), best->bestNumItems(), best->bestHealthScore(),
                             best->bestNumCritters(), best->bestNumGems(), best->bestExtraScore(), best->bestScore()});
}

// Shows the screen without recording any result; the totals are put right when the player leaves
// or restarts.
void UiManager::showLoseScreen() {
    holdHero();
    main_.cursorMC().setVisible(false);
    loseScreen->show();
}

// ---------------------------------------------------------------- the HUD

void UiManager::updatePlayerHP(double fraction) { gameUI->updateHp(fraction); }

void UiManager::updateScore(int score) {
    // A score that arrives before the HUD is ready is dropped here, not kept for later.
    if (gameUI->isUpdateReady()) gameUI->updateScore(score);
}

void UiManager::updateGemsCounter() { gameUI->updateGems(main_.gemsNumTotal()); }

void UiManager::prepItemsBar(const std::vector<ItemsBarItemPtr>& items, bool clear) {
    // Without clear, the new items are added behind those already in the bar.
    if (clear) itemsBar->clearItems();
    for (const auto& item : items) itemsBar->addItem(item);
}

void UiManager::enableItemsBar() {
    // Enabled at once, while the bar is still sliding in.
    itemsBar->setIsEnabled(true);
    platform::TweenVars slide;
    slide.props = {{"y", ITEMS_BAR_SHOWN_Y}};
    platform::Tweener::to(itemsBar, ITEMS_BAR_SLIDE_TIME, std::move(slide));
}

void UiManager::disableItemsBar() {
    itemsBar->setIsEnabled(false);
    platform::TweenVars slide;
    // The target depends on the bar's present height: a bar 80 high ends at y = -80, just above
    // the top edge.
    slide.props = {{"y", -itemsBar->height()}};
    platform::Tweener::to(itemsBar, ITEMS_BAR_SLIDE_TIME, std::move(slide));
    // Putting the bar away is also what lets the hero act again.
    if (main_.vlork()) main_.vlork()->activate();
}

void UiManager::showMessage(platform::Point position, const std::string& text, double ms) {
    // The earlier message's timer must go first. If one message is shown for 5000 ms and another
    // follows after 3000, the old timer would hide the new one after only 2000.
    if (messageTimer_) {
        messageTimer_->stop();
        messageTimer_->removeEventListener(messageDone_);
        messageTimer_.reset();
    }
    msgScreen->setMessage(text);
    msgScreen->setPosition(position.x, position.y);
    msgScreen->setVisible(true);
    // A time of 0 means no timer: the message stays until hideMessage, a press on it or a new
    // message.
    if (ms == 0) return;
    messageTimer_ = std::make_shared<PauseTimer>(ms, 1);
    messageDone_ = messageTimer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](Event&) {
        if (messageTimer_) messageTimer_->removeEventListener(messageDone_);
        messageTimer_.reset();
        hideMessage();
    });
    messageTimer_->start();
    // Registered in the same way as the timers of the critter waves, with the listener id needed
    // to detach it.
    main_.registerRunningTimer(messageTimer_, messageDone_);
}

// Leaves a running timer alone; when that ends it only hides the message again, and showMessage
// cancels it before a new text.
void UiManager::hideMessage() { msgScreen->setVisible(false); }

// The flag is passed by reference, so one method serves both instruction screens. It is set only
// when the overlay is newly added; for one already in place just the visibility is renewed.
void UiManager::showOverlay(const DisplayObjectPtr& overlay, bool& flag) {
    overlay->setVisible(true);
    if (!main_.uiSprite->hasChild(overlay.get())) {
        main_.uiSprite->addChild(overlay);
        flag = true;
    }
}

void UiManager::hideOverlay(const DisplayObjectPtr& overlay, bool& flag) {
    if (main_.uiSprite->hasChild(overlay.get())) main_.uiSprite->removeChild(overlay);
    // Cleared even when the overlay was not on the stage, so hiding twice does no harm.
    flag = false;
}

void UiManager::showInstructionsScreen() { showOverlay(uiInstructionsScreen, showsInstructionsScreen); }
void UiManager::hideInstructionsScreen() { hideOverlay(uiInstructionsScreen, showsInstructionsScreen); }
void UiManager::showItemsBarInstructionsScreen() {
    showOverlay(itemsBarInstructionsScreen, showsItemsBarInstructionsScreen);
}
void UiManager::hideItemsBarInstructionsScreen() {
    hideOverlay(itemsBarInstructionsScreen, showsItemsBarInstructionsScreen);
}

}  // namespace vlork
