#pragma once

namespace Engine {
class Transform;
}

namespace App::AI {

// Something that shooters aim at a point of its own rather than 1 m above its origin.
class ITarget {
public:
    virtual ~ITarget() = default;
    virtual Engine::Transform* TargetPosition() = 0;
};

}  // namespace App::AI
