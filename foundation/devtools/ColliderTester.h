#pragma once

#include "platform/core/Component.h"

namespace App {

// Logs what enters and stays in the trigger of its object, to check trigger set-ups while building a scene.
class ColliderTester : public Engine::Behaviour {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
};

}  // namespace App
