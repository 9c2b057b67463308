#pragma once

#include <string>

#include "platform/core/Component.h"

namespace App {

// An object that is gone for good once the player has walked into its trigger: the visit is stored under
// its own key and the object stays away from the next time it is created on.
class saveHidingScript : public Engine::Behaviour {
public:
    // The store key of this object.
    std::string Nazev;

    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace App
