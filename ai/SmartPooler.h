#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/Poolable.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace App::AI {

// The scene's pool of instances made on demand (effects, projectiles), one stack per source keyed by the
// source's identity, so that frequent effects stop creating objects once their stacks are warm. A source is
// a template or a live object to copy. Instances go back through their own Poolable; an idle instance
// hangs under the hidden holder "InactiveParent", a used one is a root object of the scene.
class SmartPooler : public Engine::Behaviour {
public:
    SmartPooler() = default;
    // A copy starts with no stacks: the idle instances belong to the original.
    SmartPooler(const SmartPooler& other) : Engine::Behaviour(other) {}

    void OnCreate() override;

    // An idle instance of the source placed at the pose, or a new one built there. Either way it leaves as a
    // root object, activated if something deactivated it while it was idle, and reset by its Resetor if it
    // has one. Null, with an error, when no instance could be built. The overloads with poolable also hand
    // out the instance's Poolable (null with a null result).
    Engine::GameObject* Pop(const Engine::Template& source, const glm::vec3& position, const glm::quat& rotation);
    Engine::GameObject* Pop(const Engine::Template& source, Poolable*& poolable, const glm::vec3& position,
                            const glm::quat& rotation);
    Engine::GameObject* Pop(const Engine::GameObject& source, const glm::vec3& position, const glm::quat& rotation);
    Engine::GameObject* Pop(const Engine::GameObject& source, Poolable*& poolable, const glm::vec3& position,
                            const glm::quat& rotation);

    Engine::Transform* InactiveParent() const { return inactiveParent.Get(); }
    // The stack of the source, null for a source never asked for.
    const PoolStack* PooledObjects(const Engine::Object& source) const;

private:
    using Builder = std::function<Engine::GameObject*()>;
    Engine::GameObject* PopFrom(const Engine::Object& source, const std::string& sourceName, const Builder& build,
                                Poolable*& poolable, const glm::vec3& position, const glm::quat& rotation);
    // The top idle instance; instances destroyed while idle are dropped on the way.
    static Engine::GameObject* TakeIdle(PoolStack& stack);

    std::unordered_map<int, std::shared_ptr<PoolStack>> pooledObjects;
    Engine::Ref<Engine::Transform> inactiveParent;
};

}  // namespace App::AI
