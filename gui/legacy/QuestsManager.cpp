/*
 * Runs the level counters from one table of member pointers, so loading, counting, display and
 * saving share the same code for all five. Start loads the stored numbers; Add raises a count,
 * saves it and sets the complete flag when it is full. Update polls those flags and, once all are
 * set, either doubles the maxima and schedules NextLevel or schedules GameFinish. The notices and
 * the finish run later through Invoke, by the names bound in the constructor, so those names must
 * match the strings used in the calls.
 */
#include "gui/legacy/QuestsManager.h"

#include <algorithm>

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedTextFormatter.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/ConfigContainer.h"
#include "gui/Pauser.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"

namespace App::Levels {

namespace {

constexpr const char* CoinKey = "coiny";
constexpr const char* LevelKey = "questCounter";
constexpr int CoinText = 5000;
constexpr int CounterCompleteText = 5016;
constexpr int NextLevelText = 5017;
// The reward is 100, 150, 200 or 250, each as likely.
constexpr int RewardMin = 100;
// Exclusive: the highest draw, 299, rounds down to 250.
constexpr int RewardEnd = 300;
constexpr int RewardStep = 50;

Engine::KeyValueStore& Store() { return Engine::World::Current().Store(); }

}  // namespace

// The pridate methods pick their counter by position, so a reordered row needs its index changed
// there too.
const std::array<QuestsManager::Counter, 5> QuestsManager::Counters{{
    {"carN", "carNMax", 5003, &QuestsManager::carN, &QuestsManager::carNMax, &QuestsManager::carNBool,
     &QuestsManager::car},
    {"bikeN", "bikeNMax", 5004, &QuestsManager::bikeN, &QuestsManager::bikeNMax, &QuestsManager::bikeNBool,
     &QuestsManager::bike},
    {"vehicN", "vehicNMax", 5005, &QuestsManager::vehicN, &QuestsManager::vehicNMax, &QuestsManager::vehicNBool,
     &QuestsManager::vehicle},
    {"gang", "gangMax", 5001, &QuestsManager::gang, &QuestsManager::gangMax, &QuestsManager::gangBool,
     &QuestsManager::Gangster},
    {"cop", "copMax", 5002, &QuestsManager::cop, &QuestsManager::copMax, &QuestsManager::copBool,
     &QuestsManager::streetCop},
}};

QuestsManager::QuestsManager() {
    Methods().Add("dalsiLevelHide", &QuestsManager::dalsiLevelHide);
    Methods().Add("NextLevel", &QuestsManager::NextLevel);
    Methods().Add("GameFinish", &QuestsManager::GameFinish);
}

void QuestsManager::Start() {
    // In the menu the flags keep their initial false, so AllComplete holds Update idle as well.
    if (Engine::SceneManager::Current().ActiveScene().Name() == MenuScene) return;
    Engine::KeyValueStore& store = Store();
    // The coin key marks a store that has been set up. On the first run the maxima held in the
    // fields are written out, because the loop below overwrites those fields with the stored
    // values.
    if (!store.HasKey(CoinKey)) {
        store.SetInt(CoinKey, 0);
        for (const Counter& counter : Counters) store.SetInt(counter.maxKey, this->*counter.max);
    }
    coinyy = store.GetInt(CoinKey);
    for (const Counter& counter : Counters) {
        this->*counter.count = store.GetInt(counter.countKey);
        this->*counter.max = store.GetInt(counter.maxKey);
    }
    questCounter = store.GetInt(LevelKey);
    ShowCoins();
    for (const Counter& counter : Counters) ShowCounter(counter);

    playerSave = ServiceLocator::Get<SaveSystem::SaveEntities>();
    if (auto* config = ServiceLocator::Get<ConfigContainer>()) gameConfig = config->GameConfig();

    // A start with every counter full (the game stopped between the last add and the level-up) leaves the
    // flags clear: the next add completes the level again.
    bool anyOpen = std::any_of(Counters.begin(), Counters.end(),
                               [this](const Counter& c) { return this->*c.count != this->*c.max; });
    if (anyOpen) {
        MarkCompleteCounters();
        dalsiLevelHide();
    }
}

void QuestsManager::Update() {
    if (!AllComplete() || konec) return;
    ++questCounter;
    if (questCounter < LevelCount) {
        Invoke("NextLevel", NextLevelDelay);
        // Counts carry over while the maxima double, so a car counter at 3/3 becomes 3/6, then
        // runs to 12, 24 and 48. Clearing the flags makes AllComplete false again, so this branch
        // runs once per level.
        for (const Counter& counter : Counters) {
            this->*counter.max *= 2;
            ShowCounter(counter);
            this->*counter.complete = false;
            Store().SetInt(counter.maxKey, this->*counter.max);
        }
    } else if (coinyyBool) {
        Invoke("GameFinish", GameFinishDelay);
        // Stops later frames from scheduling the finish again.
        konec = true;
    }
}

void QuestsManager::pridateCar() { Add(Counters[0]); }
void QuestsManager::pridateBike() { Add(Counters[1]); }
void QuestsManager::pridateVehicle() { Add(Counters[2]); }
void QuestsManager::pridateGang() { Add(Counters[3]); }
void QuestsManager::pridateCop() { Add(Counters[4]); }

// A complete counter ignores further adds until Update clears its flag for the next level. With
// bikes at 1/2, one add shows and stores 2/2, sets the flag, puts up the notice and pays the
// reward.
void QuestsManager::Add(const Counter& counter) {
    if (this->*counter.complete) return;
    int& count = this->*counter.count;
    // Fullness is tested by equality throughout, so a count must never step past its maximum.
    if (count < this->*counter.max) ++count;
    // Refreshed before the notice below, which quotes this label's text and so shows the full
    // count.
    ShowCounter(counter);
    Store().SetInt(counter.countKey, count);
    if (count == this->*counter.max) {
        this->*counter.complete = true;
        const Engine::Label* label = (this->*counter.label).Get();
        ShowNotice(CounterCompleteText, label ? label->Text() : std::string());
        Invoke("dalsiLevelHide", NoticeSeconds);
        PayLevelReward();
    }
    // After a start with every counter full, one add reaches this point and flags the other four
    // as well, which lets Update complete the level.
    MarkCompleteCounters();
}

void QuestsManager::ProccessCoin() {
    if (coinyy < coinyyMax) {
        ++coinyy;
        Store().SetInt(CoinKey, Store().GetInt(CoinKey) + 1);
        ShowCoins();
    }
    // Tested outside the increment, so a call with the coins already full, as after a restart,
    // still sets the flag that the finish waits for.
    if (coinyy == coinyyMax) coinyyBool = true;
}

void QuestsManager::dalsiLevelHide() {
    if (Engine::Label* label = dalsiLevel ? dalsiLevel->GetComponent<Engine::Label>() : nullptr)
        label->SetEnabled(false);
    else
        Engine::Debug::LogError("QuestsManager: the notice has no label.");
}

void QuestsManager::NextLevel() {
    // A hide still pending from a counter's notice would cut the level notice short.
    CancelInvoke("dalsiLevelHide");
    Store().SetInt(LevelKey, questCounter);
    ShowNotice(NextLevelText, std::to_string(questCounter));
    Invoke("dalsiLevelHide", LevelNoticeSeconds);
}

void QuestsManager::GameFinish() {
    if (konecHry)
        konecHry->SetActive(true);
    else
        Engine::Debug::LogError("QuestsManager: the game-finished screen is not set.");
    if (auto* pauser = ServiceLocator::Get<Pauser>()) pauser->endGame = true;
    // Reached even when the screen or the pauser is missing, so the game stops in either case.
    Engine::Time::SetTimeScale(0.0f);
}

bool QuestsManager::AllComplete() const {
    return std::all_of(Counters.begin(), Counters.end(), [this](const Counter& c) { return this->*c.complete; });
}

void QuestsManager::MarkCompleteCounters() {
    for (const Counter& counter : Counters)
        if (this->*counter.count == this->*counter.max) this->*counter.complete = true;
}

void QuestsManager::ShowCounter(const Counter& counter) {
    ShowLabel((this->*counter.label).Get(), counter.textId, this->*counter.count, this->*counter.max);
}

void QuestsManager::ShowCoins() { ShowLabel(coiny.Get(), CoinText, coinyy, coinyyMax); }

void QuestsManager::ShowLabel(Engine::Label* label, int textId, int count, int max) {
    if (!label) {
        Engine::Debug::LogError("QuestsManager: the label for text {0} is not set.", textId);
        return;
    }
    std::string value = std::to_string(count) + "/" + std::to_string(max);
    label->SetText(LocalizedTextFormatter::FormatText(textId, LocalizationManager::Instance().GetText(textId),
                                                      Engine::MakeFormatArg(value)));
}

void QuestsManager::ShowNotice(int textId, const std::string& argument) {
    Engine::Label* label = dalsiLevel ? dalsiLevel->GetComponent<Engine::Label>() : nullptr;
    if (!label) {
        Engine::Debug::LogError("QuestsManager: the notice has no label.");
        return;
    }
    label->SetText(LocalizedTextFormatter::FormatText(textId, LocalizationManager::Instance().GetText(textId),
                                                      Engine::MakeFormatArg(argument)));
    label->SetEnabled(true);
}

// Called for each counter that fills, and pays only under one game title; with no config or
// another title it returns silently.
void QuestsManager::PayLevelReward() {
    if (!gameConfig || gameConfig->title != GameTitle::Orvane) return;
    if (!playerSave) {
        Engine::Debug::LogError("QuestsManager: no save tree for the level reward.");
        return;
    }
    SaveSystem::PlayerSaveEntity& player = playerSave->PlayerSave();
    // Integer division rounds the draw down to a multiple of 50: 237 / 50 = 4, and 4 * 50 = 200.
    player.score += Engine::Random::Range(RewardMin, RewardEnd) / RewardStep * RewardStep;
    player.Save(true);
}

}  // namespace App::Levels
