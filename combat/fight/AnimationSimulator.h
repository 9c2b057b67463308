#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Animator;
}

namespace App::Combat {

// A scene service with a hidden attacker and victim body that play paired (grab) moves, so that the real
// fighters can copy the simulated pose. A body is switched off two frames after it stops.
class AnimationSimulator : public Engine::Behaviour {
public:
    static constexpr int SwitchOffFrames = 2;

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Animator> victimAnimator;
    Engine::Ref<Engine::Transform> cameraAnchor;

    void OnCreate() override;
    void Update() override;

    void RunSimulation(int stateHash) { Run(animator.Get(), stopAnimatorHelper, stateHash); }
    void StopSimulation() { Stop(animator.Get(), stopAnimatorHelper); }
    void RunVictimSimulation(int victimStateHash) { Run(victimAnimator.Get(), stopVictimAnimatorHelper, victimStateHash); }
    void StopVictimSimulation() { Stop(victimAnimator.Get(), stopVictimAnimatorHelper); }

private:
    void Run(Engine::Animator* body, int& counter, int stateHash);
    void Stop(Engine::Animator* body, int& counter);
    static void CountDown(Engine::Animator* body, int& counter);

    int stopAnimatorHelper = 0;
    int stopVictimAnimatorHelper = 0;
    int tposeHash = 0;
};

// On each hidden body: the fight clips' events land here and do nothing.
class SimulatedCharacter : public Engine::Behaviour {
public:
    SimulatedCharacter();
    void OnSwing() {}
    void OnStrike(int) {}
};

}  // namespace App::Combat
