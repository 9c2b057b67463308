#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"

namespace Engine {

class Animator;
class World;

// Runs the enabled animators of a world: once per frame after Update for the frame clock, in each fixed
// step (before the physics, by its priority) for the physics clock. Animators run in the order they were
// enabled.
class AnimationSystem final : public WorldModule {
public:
    explicit AnimationSystem(World& world) {}

    int Priority() const override { return -10; }

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    int RegisteredCount() const;

    void FixedStep(float fixedDeltaTime) override;
    void AfterUpdate(float deltaTime) override;

private:
    void Run(bool physicsClock, float deltaTime);

    std::vector<Ref<Animator>> animators;
    // The storage of the last pass's snapshot, kept so that a pass allocates nothing. A pass started from
    // inside another one finds it taken and makes its own.
    std::vector<Ref<Animator>> spareSnapshot;
};

}  // namespace Engine
