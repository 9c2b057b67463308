#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace Engine {
class Label;
}

namespace App {
class GameConfigScriptableObject;
namespace SaveSystem {
class SaveEntities;
}
}  // namespace App

namespace App::Levels {

// The older level scheme of the game scene: five counters (cars, bikes, vehicles, gangsters, street cops)
// and a coin counter, each shown as "count/maximum". When all five reach their maxima a level is complete
// and the maxima double; after the fifth level, once the coins are complete too, the game-finished screen
// shows and the game stops. Counts, maxima and the level live in bare integer keys of the store, outside
// the save tree; the flags are worked out again at each start. Nothing in the game raises the counters: the
// add operations are for the scene to call. In the scene named "Menu" it stays idle.
class QuestsManager : public Engine::Behaviour {
public:
    static constexpr const char* MenuScene = "Menu";
    static constexpr int LevelCount = 5;
    static constexpr float NoticeSeconds = 2.0f;
    static constexpr float LevelNoticeSeconds = 4.0f;
    static constexpr float NextLevelDelay = 2.0f;
    static constexpr float GameFinishDelay = 2.0f;

    QuestsManager();

    // Reached through the save tree of the scene, which outlives no scene this manager is in.
    Engine::Ref<SaveSystem::SaveEntities> playerSave;
    std::shared_ptr<GameConfigScriptableObject> gameConfig;
    Engine::Ref<Engine::Label> coiny, Gangster, streetCop, car, bike, vehicle;
    int coinyy = 0, gang = 0, cop = 0, carN = 0, bikeN = 0, vehicN = 0;
    int coinyyMax = 31, gangMax = 3, copMax = 3, carNMax = 3, bikeNMax = 2, vehicNMax = 3;
    bool coinyyBool = false, gangBool = false, copBool = false, carNBool = false, bikeNBool = false,
         vehicNBool = false;
    bool konec = false;
    Engine::Ref<Engine::GameObject> konecHry;
    // Shown and hidden by enabling its label.
    Engine::Ref<Engine::GameObject> dalsiLevel;
    int questCounter = 0;

    void Start() override;
    void Update() override;

    void pridateCar();
    void pridateBike();
    void pridateVehicle();
    void pridateGang();
    void pridateCop();
    void ProccessCoin();

    void dalsiLevelHide();
    void NextLevel();
    void GameFinish();

private:
    // One of the five level counters: its fields, stored keys, text and label.
    struct Counter {
        const char* countKey;
        const char* maxKey;
        int textId;
        int QuestsManager::*count;
        int QuestsManager::*max;
        bool QuestsManager::*complete;
        Engine::Ref<Engine::Label> QuestsManager::*label;
    };
    static const std::array<Counter, 5> Counters;

    void Add(const Counter& counter);
    bool AllComplete() const;
    void MarkCompleteCounters();
    void ShowCounter(const Counter& counter);
    void ShowCoins();
    void ShowLabel(Engine::Label* label, int textId, int count, int max);
    void ShowNotice(int textId, const std::string& argument);
    void PayLevelReward();
};

}  // namespace App::Levels
