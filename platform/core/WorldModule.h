#pragma once

namespace Engine {

class GameObject;
class Scene;

// An engine facility that plugs into the frame loop (physics, animation, audio, particles...). A module is
// created on first use by World::Module<T>() and lives as long as the world.
class WorldModule {
public:
    virtual ~WorldModule() = default;

    // Modules with a lower priority run first within each hook.
    virtual int Priority() const { return 0; }

    // After every FixedUpdate of a fixed step (the physics step and its callbacks).
    virtual void FixedStep(float fixedDeltaTime) {}
    // After Update, routines and delayed calls (animators).
    virtual void AfterUpdate(float deltaTime) {}
    // After LateUpdate and end-of-frame routines (audio, particles, rendering state).
    virtual void EndOfFrame(float deltaTime) {}
    // Before the objects of a scene are destroyed by a scene load.
    virtual void SceneUnloading(Scene& scene) {}
};

}  // namespace Engine
