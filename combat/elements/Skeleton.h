#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Combat {

// The root of a skeleton left by a dead human; the fire of the body moves to its fire parent.
class Skeleton : public Engine::Behaviour {
public:
    Engine::Transform* FireParent() const { return fireParent.Get(); }
    void SetFireParent(Engine::Transform* value) { fireParent = value; }

private:
    Engine::Ref<Engine::Transform> fireParent;
};

}  // namespace App::Combat
