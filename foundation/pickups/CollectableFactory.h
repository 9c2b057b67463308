#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
}

namespace App {

// A scene service that makes pick-ups from one template (scene data); the caller places what it gets.
class CollectableFactory : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Template> prefab;

    // A new object from the template at the origin; nothing when the factory has no template.
    Engine::GameObject* Create();
};

// The heal box a dead character leaves behind.
class HealBoxFactory : public CollectableFactory {};

// The armor a dead character leaves behind.
class CollectableArmorFactory : public CollectableFactory {};

}  // namespace App
