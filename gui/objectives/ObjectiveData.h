#pragma once

#include "platform/core/Component.h"

namespace App {
class Health;
}

namespace App::GUI {

// What the objectives of one owner share: the vehicle one of them brought into play, held while it is
// tracked (kept from the distance despawner) and known to be killed when it dies.
class ObjectiveData {
public:
    ObjectiveData() = default;
    ObjectiveData(const ObjectiveData&) = delete;
    ObjectiveData& operator=(const ObjectiveData&) = delete;
    // Its death handler is not tied to an engine object, so it goes with the data.
    ~ObjectiveData();

    Engine::GameObject* Vehicle() const { return vehicle.Get(); }
    void SetVehicle(Engine::GameObject* value);
    bool IsVehicleKilled() const { return isVehicleKilled; }

    // Lets the vehicle go back to the despawner; with destroy, its driver is put out and it is removed.
    void CleanVehicle(bool destroy);
    // The tracked person comes with the quests' people objectives; nothing is tracked yet.
    void CleanNPC() {}

private:
    Engine::Ref<Engine::GameObject> vehicle;
    Engine::Ref<Health> vehicleHealth;
    bool isVehicleKilled = false;
};

}  // namespace App::GUI
