#pragma once

#include <glm/glm.hpp>

#include "ai/AbstractAIScript.h"
#include "ai/NavmeshWalkerSpeed.h"
#include "ai/NavmeshWalkerState.h"
#include "foundation/helpers/IResetable.h"

namespace Engine {
class NavMeshAgent;
}

namespace App::Player {
class CharacterControl;
}

namespace App::AI {

class RandomPositionFinder;

// Humanoid motor on the AI child object. Modules never move the character: they give the walker a command
// and the walker turns it into Move calls of the character's locomotion, along the agent's path on the
// mesh or straight at the goal off it, so the body keeps its physics and animation. The agent never moves
// the character; it is dragged along to wherever the character got.
class NavmeshWalker : public AbstractAIScript, public IResetable {
public:
    // A follow target that moved farther than this from the destination gets a new one.
    static constexpr float RetargetDistance = 0.2f;
    // Off the mesh means no mesh point within this of the root.
    static constexpr float OnNavmeshDistance = 1.0f;
    static constexpr int DefaultUpdateInterval = 30;

    void OnCreate() override;
    void Update() override;
    void FixedUpdate() override;

    // Commands. Each remembers its commander, so a module can ask whether the walker still runs its command.
    void GoRandom(Engine::Component* commander, NavmeshWalkerSpeed speed);
    // timeOut is accepted for the callers' sake and not used: the commander keeps its own time.
    void FollowTransform(Engine::Component* commander, Engine::Transform* target, NavmeshWalkerSpeed speed,
                         float timeOut);
    // Runs straight away from the chaser at full speed, off the mesh, until another command.
    void Flee(Engine::Component* commander, Engine::Transform* chaser, float timeOut);
    void Stop();

    bool CompareCommand(const Engine::Component* commander, NavmeshWalkerState state) const;
    glm::vec3 GetLastVelocity() const { return lastVelocity; }
    // Never true: arrival ends a command by itself (see Stop).
    bool ReachingTarget(float minDistance) const;
    // Freezes turning while the body is kinematic. Ignored on the player's walker.
    void BlockRotationUpdate(bool block);
    // Back to a fresh walker for a pooled NPC; sends no move. The frame counter and interval stay.
    void ResetStates() override;

    NavmeshWalkerState State() const { return state; }
    NavmeshWalkerMode Mode() const { return mode; }
    NavmeshWalkerSpeed Speed() const { return speed; }
    Engine::Transform* TargetTransform() const { return targetTransform.Get(); }
    Engine::Transform* ChaserTransform() const { return chaserTransform.Get(); }
    Engine::Component* Commander() const { return commander.Get(); }
    glm::vec3 Target() const { return target; }
    bool AgentDestinationSolved() const { return agentDestinationSolved; }
    int UpdateInterval() const { return omezeni; }
    Engine::NavMeshAgent* Agent() const { return agent.Get(); }

private:
    void FrameOptimalUpdate();
    void SetMode(NavmeshWalkerMode value);
    void TrySolveAgentDestination();
    bool IsOnNavmesh() const;
    bool AgentOnNavmesh() const;
    void ApplyRotationHandling();
    void StopAgentPath();
    void GiveMove(const glm::vec3& move);

    NavmeshWalkerState state = NavmeshWalkerState::Stay;
    NavmeshWalkerMode mode = NavmeshWalkerMode::Navmesh;
    NavmeshWalkerSpeed speed = NavmeshWalkerSpeed::Stand;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Ref<Engine::Transform> chaserTransform;
    Engine::Ref<Engine::Component> commander;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Player::CharacterControl> characterControl;
    Engine::Ref<RandomPositionFinder> randomPositionFinder;
    bool isPlayer = false;
    glm::vec3 lastPosition{0.0f};
    glm::vec3 lastVelocity{0.0f};
    glm::vec3 target{0.0f};
    bool agentDestinationSolved = false;
    bool blockRotationUpdate = false;
    int frames = 0;
    // Frames between updates: an NPC walker makes its first move on its 30th frame, then moves every frame
    // (a distance throttle for far walkers is not wired: the city's crowd is small and near the player).
    int omezeni = DefaultUpdateInterval;
};

}  // namespace App::AI
