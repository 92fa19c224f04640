/*
 * Keeps the score and gem totals in step with the UI, and saves and loads them with the clothing,
 * level stats and map states. Each entry is stored under its own key as encoded bytes and is
 * checked by itself on loading, so one unusable value does not cost the others. loadGameProgress()
 * opens the store that saveGameProgress() writes to; without a store, saving only refreshes the
 * states in memory.
 */
#include "game/VlorkMain.h"

#include <cstdio>

#include "game/actor/VlorkActor.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/ui/LevelSelector.h"
#include "platform/Amf3.h"
#include "platform/Storage.h"

namespace vlork {

namespace {

namespace Amf3 = platform::Amf3;
using platform::Amf3Value;

template <typename Ints>
Amf3Value integers(const Ints& values) {
    Amf3Value::Array out;
    for (auto v : values) out.push_back(Amf3::integer(v));
    return out;
}

void say(const char* key, const std::string& what) {
    std::fprintf(stderr, "vlork: saved progress: \"%s\" %s\n", key, what.c_str());
}

// A stored value the game cannot use counts as missing.
void leftOut(const char* key, const std::string& why) { say(key, why + "; the default is used"); }

std::optional<Amf3Value> storedValue(const platform::EncryptedLocalStore& store, const char* key) {
    // A missing key returns silently, as in a new game; only bytes that fail to decode are
    // reported.
    const auto bytes = store.getItem(key);
    if (!bytes) return std::nullopt;
    auto value = Amf3::decode(*bytes);
    if (!value) leftOut(key, "cannot be read");
    return value;
}

std::optional<std::array<int, 4>> clothingFlags(const Amf3Value& v) {
    const auto* values = v.array();
    std::array<int, 4> flags{};
    if (!values || values->size() != flags.size()) return std::nullopt;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const auto flag = (*values)[i].wholeNumber();
        // An empty optional differs from both 0 and 1, so a value that is not a number is refused
        // here and the dereference below has something to read.
        if (flag != 0 && flag != 1) return std::nullopt;
        flags[i] = *flag;
    }
    return flags;
}

// The map applies the states 1 to 3 and leaves a level with any other value as it builds it.
std::vector<int> levelSelectorStates(const Amf3Value::Array& values) {
    std::vector<int> states;
    bool allStates = values.size() == std::size_t(LevelManager::NUM_LEVELS);
    for (const Amf3Value& v : values) {
        // An unusable entry becomes 0 and keeps its place, because position identifies the level:
        // 1, text, 3 is read as 1, 0, 3.
        const int state = v.wholeNumber().value_or(0);
        allStates = allStates && state >= LevelSelector::STATE_ENABLED && state <= LevelSelector::STATE_COMPLETED;
        states.push_back(state);
    }
    if (!allStates)
        say(VlorkMain::LEVEL_STATES_KEY, "is not 25 level states of 1 to 3; levels without one stay as the map makes them");
    return states;
}

}  // namespace

// Changes the total alone, unlike addScore(), which also credits the current level.
void VlorkMain::setScore(int v) {
    score_ = v;
    uiManager->updateScore(score_);
}

void VlorkMain::addScore(int n) {
    score_ += n;
    levelScore_ += n;
    uiManager->updateScore(score_);
}

void VlorkMain::awardGem() { awardGems(1); }

void VlorkMain::awardGems(int n) {
    gemsNumTotal_ += n;
    levelNumGems_ += n;
    uiManager->updateGemsCounter();
}

void VlorkMain::consumeGems(int n, bool totalOnly) {
    gemsNumTotal_ -= n;
    // With totalOnly the level's own count stays, so the gems still count as collected in this
    // run.
    if (!totalOnly) levelNumGems_ -= n;
    uiManager->updateGemsCounter();
}

void VlorkMain::updateSwag() {
    if (vlork_) vlork_->updateSwag(swagArray);
}

void VlorkMain::saveGameProgress() {
    // An empty list from the UI does not overwrite the states that were loaded.
    if (auto states = uiManager->levelStates(); !states.empty()) levelStates_ = std::move(states);
    if (!progressStore_) return;
    std::map<std::string, std::vector<std::uint8_t>> entries = {
        {SWAG_KEY, Amf3::encode(integers(swagArray))},
        {TOTAL_GEMS_KEY, Amf3::encode(Amf3::integer(gemsNumTotal_))},
        {SCORE_KEY, Amf3::encode(Amf3::integer(score_))},
        {LEVEL_STATS_KEY, Amf3::encode(integers(levelManager->levelStatsValues()))},
    };
    // Before the map is first built there are no selectors to read; the stored states stand.
    if (levelStates_) entries[LEVEL_STATES_KEY] = Amf3::encode(integers(*levelStates_));
    progressStore_->setItems(entries);
}

void VlorkMain::loadGameProgress() {
    // Defaults come first, so an early return or a rejected value below still leaves a complete
    // starting state.
    swagArray = {0, 0, 0, 0};
    gemsNumTotal_ = 7;
    score_ = 0;
    levelStates_.reset();
    progressStore_.reset();
    if (config_.dataDir.empty()) return;
    progressStore_ = std::make_unique<platform::EncryptedLocalStore>(config_.dataDir);
    if (!progressStore_->isSupported()) {
        // Dropping the store makes later saves return early instead of writing to it.
        progressStore_.reset();
        return;
    }
    const platform::EncryptedLocalStore& store = *progressStore_;
    if (auto v = storedValue(store, SWAG_KEY)) {
        if (auto flags = clothingFlags(*v))
            swagArray = *flags;
        else
            leftOut(SWAG_KEY, "is not four flags of 0 or 1");
    }
    // The pointers let one loop fill both totals, and a bad value leaves that total at its
    // default.
    for (auto [key, total] : {std::pair{TOTAL_GEMS_KEY, &gemsNumTotal_}, std::pair{SCORE_KEY, &score_}}) {
        if (auto v = storedValue(store, key)) {
            if (auto n = v->wholeNumber())
                *total = *n;
            else
                leftOut(key, "is not a whole 32-bit number");
        }
    }
    if (auto v = storedValue(store, LEVEL_STATS_KEY)) {
        if (const auto* values = v->array())
            levelManager->loadLevelStatsValues(*values);
        else
            leftOut(LEVEL_STATS_KEY, "is not a list");
    }
    if (auto v = storedValue(store, LEVEL_STATES_KEY)) {
        if (const auto* values = v->array())
            levelStates_ = levelSelectorStates(*values);
        else
            leftOut(LEVEL_STATES_KEY, "is not a list");
    }
}

}  // namespace vlork
