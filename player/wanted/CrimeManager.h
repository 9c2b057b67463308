#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
}
namespace App::AI {
class AIController;
class AIVehicleSpawner;
}  // namespace App::AI
namespace App::GUI {
class PanelsManager;
}
namespace App::Util {
class CameraSounds;
}

namespace App::Player {

class RagdollInteractor;

// What the civilians report; each kind raises the criminality by its own weight.
enum class CrimeType : std::int32_t {
    KillPerson = 0,
    PunchPerson = 1,
    ShotPerson = 2,
    HitPersonByVehicle = 3,
    StealVehicle = 4,
    KillPersonGanster = 5,
};

// The player's wanted level, a scene service. Crimes raise a criminality value that decays every frame and
// maps to 0 to 4 stars through four ascending thresholds; the police read the stars. At full stars it sends
// a war vehicle (a mech or a tank) after the player and sounds the alarm while that vehicle is a mech. It
// also holds the arrest flag, which shows the Busted screen and keeps the ragdolled player down.
//
// It counts only the war vehicles it sent itself: a quest's vehicle neither holds its own back nor, when it
// goes, silences its mech or starts the pause before the next one.
class CrimeManager : public Engine::Behaviour {
public:
    static constexpr float SpawnRetryDelay = 5.0f;
    static constexpr float MinAlarmInterval = 10.0f;
    static constexpr float MaxAlarmInterval = 15.0f;

    float decreaseCriminalitySpeed = 2.0f;
    float maxCrime = 1000.0f;
    // Ascending; the star count is the number of thresholds the value has reached.
    std::vector<float> criminalityTresholds = std::vector<float>(4, 0.0f);
    float extraForcesSpawnInterval = 120.0f;
    float killPersonWeight = 110.0f;
    float killPersonGansterWeight = 35.0f;
    float punchPersonWeight = 5.0f;
    float shotPersonWeight = 25.0f;
    float hitPersonByVehicleWeight = 5.0f;
    float stealVehicleWeight = 35.0f;
    std::shared_ptr<Engine::AudioClip> Alarm;

    void OnCreate() override;
    void Update() override;

    // Adds the type's weight, capped at maxCrime.
    void MarkCrime(CrimeType type);
    // Sets the value as given, without the cap.
    void SetCrime(float crime) { criminalityValue = crime; }
    float CriminalityValue() const { return criminalityValue; }
    int StarCount() const { return starCount; }
    bool Busted() const { return busted; }
    // Also blocks or frees the player's standing up; an arrest shows the Busted screen.
    void SetBusted(bool value);
    // After a death or an arrest: no crime, no stars, and the war vehicles go.
    void ResetStates();

private:
    float WeightOf(CrimeType type) const;
    int CountStars() const;
    bool FullStars() const { return starCount == static_cast<int>(criminalityTresholds.size()); }
    void SendWarVehicle();
    void SoundAlarm();
    void OnVehicleDespawned(AI::AIController* vehicle);

    bool busted = false;
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<RagdollInteractor> playerRagdollInteractor;
    float criminalityValue = 0.0f;
    int starCount = 0;
    DurationTimer vehicleSpawnTimer;
    DurationTimer alarmTimer;
    Engine::Ref<Util::CameraSounds> sounds;
    // The war vehicles this service sent that are still there.
    std::vector<Engine::Ref<AI::AIController>> spawnedVehicles;
    // The mech spawner, then the tank spawner.
    std::vector<Engine::Ref<AI::AIVehicleSpawner>> vehicleSpawners;
    Engine::Ref<AI::AIController> lastSpawnedVehicle;
};

}  // namespace App::Player
