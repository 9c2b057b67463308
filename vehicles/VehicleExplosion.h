#pragma once

#include <memory>
#include <vector>

#include "foundation/fire/IVehicleFire.h"
#include "platform/core/Component.h"

namespace Engine {
class Material;
class Template;
}  // namespace Engine

namespace App {
class Health;
}

namespace App::Vehicles {

class VehicleComponents;

// The end of a drivable vehicle. Its engine burns lightly at 80 % health or less and heavily at 30 % or less,
// until water puts the fire out (which holds until the vehicle is hurt again). At zero health it explodes once:
// it is replaced by its burned wreck template, or, when a tank squashed it, burns where it stands and keeps only
// what a wreck has; the occupants are thrown out and killed either way.
class VehicleExplosion : public Engine::Behaviour, public IVehicleFire {
public:
    static constexpr float LightFireHealth = 0.8f;
    static constexpr float HeavyFireHealth = 0.3f;
    // Damage this long before the fire was put out still lights it again.
    static constexpr float RelightGrace = 1.0f;
    static constexpr float WreckPushPower = 15000.0f;
    static constexpr float ThrownDriverSpeed = 12.0f;

    VehicleExplosion();

    std::shared_ptr<Engine::Template> burnedVehiclePrefab;
    Engine::Ref<Engine::GameObject> engineFire1;
    Engine::Ref<Engine::GameObject> engineFire2;
    // Where the wreck is placed; the vehicle's own position when empty.
    Engine::Ref<Engine::Transform> wreckPosition;
    // The live tank's turret, for a tank's wreck.
    Engine::Ref<Engine::Transform> tankTower;
    // A car's wreck keeps the push of a kick it received before the explosion.
    bool Car = false;

    void OnCreate() override;
    void Update() override;

    bool IsExploded() const override { return isExploded; }
    bool IsInFire() override;
    void CoolDownFire() override;
    // One step of the engine fire: which fire burns for the health left, unless water has put it out.
    void Process();
    // Receiver of "AddForceVehicle": an impulse along the player's forward direction.
    void AddForceVehicle(float power);

    // The wreck of this explosion: the new wreck, or the squashed vehicle itself.
    Engine::GameObject* BurnedVehicle() const { return burnedVehicle.Get(); }
    float FireCooledAt() const { return fireCooledAt; }

private:
    void Explode();
    Engine::GameObject* PlaceWreck();
    void ShowWreckOfTank(Engine::GameObject& wreck, Engine::Transform* driver);
    void RemoveOccupants();
    void BurnInPlace();
    void StripToWreckComponents();
    void SetFires(bool light, bool heavy);
    Engine::Transform* Player();

    Engine::Ref<Health> health;
    Engine::Ref<VehicleComponents> vehicleComponents;
    Engine::Ref<Engine::Transform> player;
    std::shared_ptr<Engine::Material> burnedMaterial;
    Engine::Ref<Engine::GameObject> burnedVehicle;
    bool AddForceVehicleBool = false;
    float fireCooledAt = -1.0f;
    bool initialized = false;
    bool useWreckPrefab = true;
    bool isExploded = false;
};

}  // namespace App::Vehicles
