#pragma once

namespace Engine {

// Implemented by a component that applies its animator's root motion itself (a character controller that
// turns it into a rigid body's velocity). While such a component is enabled on the animator's object, the
// animator does not move the object; it still computes the deltas and calls OnAnimatorMove() on every
// enabled component of the object, which the handler overrides:
//
//     class CharacterControl : public Engine::Behaviour, public Engine::IRootMotionHandler {
//         void OnAnimatorMove() override;  // reads DeltaPosition(), DeltaRotation(), Velocity()
//     };
class IRootMotionHandler {
public:
    virtual ~IRootMotionHandler() = default;
    virtual void OnAnimatorMove() = 0;
};

}  // namespace Engine
