#pragma once

#include "ai/AIState.h"

namespace App::AI {

class WarAIController;

// The hunting scheme of the enemy tank and mech: wait, drive to a point from which the player is within weapon
// range, stand and fire while he is in sight, and stop for good at health 0. The states ask their body for the
// target and the goal, and leave moving, turning and firing to it. A mech that arrives by air deploys first.

// A state of a war vehicle's machine: its body, and the agent standing or resuming around it.
class WarAIState : public AIState {
public:
    explicit WarAIState(WarAIController& body);

protected:
    WarAIController& Body() const { return body; }
    void SetAgentStopped(bool stopped) const;

private:
    WarAIController& body;
};

// Waits with the agent stopped until there is a player in sight (attack) or a reachable goal (drive to it).
class WarAIStateIdle : public WarAIState {
public:
    using WarAIState::WarAIState;
    AIState* GetNextState() override;

protected:
    void OnEnter() override { SetAgentStopped(true); }
    void OnExit() override { SetAgentStopped(false); }
};

// Drives toward the goal, firing on the way at a player in sight, until it is within a share of the weapon range
// of it (drawn anew on every entry, so that hunters do not all stop on one ring).
class WarAIStateGoToWeaponRange : public WarAIState {
public:
    // A goal this near is not worth driving to, metres.
    static constexpr float MinUsefulDistance = 5.0f;
    // The least share of the weapon range the body drives to.
    static constexpr float NearestRangeShare = 0.75f;

    using WarAIState::WarAIState;
    AIState* GetNextState() override;

    bool IsMoving() const { return isMoving; }
    float GoToRange() const { return goToRange; }

protected:
    void OnEnter() override;
    void OnUpdate(float deltaTime) override;
    void OnExit() override { SetAgentStopped(true); }
    bool OnIsValid() override;

private:
    bool isMoving = false;
    float goToRange = 0.0f;
};

// Stands and fires at the player while he is in sight and alive.
class WarAIStateAttack : public WarAIState {
public:
    using WarAIState::WarAIState;
    AIState* GetNextState() override;

protected:
    void OnEnter() override { SetAgentStopped(true); }
    void OnUpdate(float deltaTime) override;
    void OnExit() override { SetAgentStopped(false); }
};

// Final: the wreck, or the fallen mech, stays where it died.
class WarAIStateDead : public WarAIState {
public:
    using WarAIState::WarAIState;
    AIState* GetNextState() override { return this; }

protected:
    void OnEnter() override { SetAgentStopped(true); }
    void OnExit() override { SetAgentStopped(false); }
};

}  // namespace App::AI
