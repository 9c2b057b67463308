#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App {

// Switches a set of objects when the player enters its trigger. With optimalization the objects exist only
// while the player is inside; without it the switch happens once and the trigger removes itself.
class HideTriggers : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> objekty;
    // One per object: whether it is active while the player is inside.
    std::vector<bool> volba;
    bool optimalization = false;

    bool Entered() const { return Enter; }
    void Hide();

    void Start() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void DeactivateObjects();

    bool Enter = false;
};

}  // namespace App
