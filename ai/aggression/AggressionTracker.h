#pragma once

#include <any>

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/IResetable.h"
#include "player/wanted/CrimeManager.h"

namespace Engine {
class GameObject;
}
namespace App {
class Health;
}
namespace App::Vehicles {
class AbstractVehicleDriver;
}

namespace App::AI {

// An NPC's memory of what was done to it, and where the player's violence against it becomes crime. It
// remembers when it was last attacked, shot at, punched, hit by a vehicle and thrown out of its vehicle,
// whoever did it, for the brain to decide whether to flee or fight back; but it reports a crime to the
// wanted level only for the player's own deeds. A player respawn wipes the memory.
class AggressionTracker : public AbstractAIScript, public IResetable {
public:
    static constexpr float Never = -1.0f;

    // A gang member: its death weighs as a gang kill.
    bool Ganster = false;

    void OnCreate() override;
    void OnDestroy() override;
    void ResetStates() override;

    bool AttackedRecently(float interval) const { return Recently(lastAgressionTime, interval); }
    bool ShotRecently(float interval) const { return Recently(lastShotTime, interval); }
    bool PunchedRecently(float interval) const { return Recently(lastPunchTime, interval); }
    bool HitByVehicleRecently(float interval) const { return Recently(lastVehicleHitTime, interval); }
    bool KickedOutOffVehicleRecently(float interval) const { return Recently(lastKickedOutOffVehicleTime, interval); }

private:
    static bool Recently(float time, float interval);
    void OnDamage(int damageType, Engine::GameObject* agressor);
    void OnDie();
    void OnKickedOut(const Vehicles::AbstractVehicleDriver& driver);
    void OnPlayerRespawned(const std::any& sender, const std::any& data);
    void Report(Player::CrimeType crime);

    float lastAgressionTime = Never;
    float lastShotTime = Never;
    float lastPunchTime = Never;
    float lastVehicleHitTime = Never;
    float lastKickedOutOffVehicleTime = Never;
    // Whether the last damage this NPC took was the player's: a death is his crime only then.
    bool lastDamageByPlayer = false;
    Engine::Ref<Health> health;
    Engine::Ref<Vehicles::AbstractVehicleDriver> drivers[3];
    Engine::Ref<Player::CrimeManager> crimeManager;
    bool crimeManagerLookedUp = false;
};

}  // namespace App::AI
