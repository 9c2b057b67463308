#pragma once

#include <memory>
#include <vector>

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/DurationTimer.h"

namespace Engine {
class AudioClip;
class AudioSource;
class NavMeshAgent;
}  // namespace Engine

namespace App::AI {

class NavmeshWalker;

// Runs from the player: first straight away from him, screaming as it starts; once held below running
// speed for a second (a wall, a corner) it runs between random points of the mesh instead, with the
// avoided area made free for it, until the brain switches the module off.
class FleeAIModule : public AbstractAIScript {
public:
    static constexpr float StuckSpeed = 4.0f;
    static constexpr float StuckDuration = 1.0f;
    static constexpr float ArrivedSpeed = 0.1f;
    static constexpr float FreeAreaCost = 0.0f;

    // The screams (set by the template); each NPC keeps one for its life.
    std::vector<std::shared_ptr<Engine::AudioClip>> clip;

    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    bool Screamed() const { return scream; }

private:
    bool AgentOnMesh() const;
    void RunAtRandom();

    Engine::Ref<NavmeshWalker> walker;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::Transform> player;
    Engine::Ref<Engine::AudioSource> audio;
    int clipNum = 0;
    DurationTimer stuckTimer{true};
    bool scream = false;
    // The avoided area's cost before the random running freed it, put back when the module goes off.
    bool areaFreed = false;
    float areaCostBefore = 0.0f;
};

}  // namespace App::AI
