#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"

namespace App::Player::Definition {

// Drives the animation component of a wings model worn by the character. Every property reads or writes the
// wings model's parameter at once; with no wings animator set, writes are dropped and reads give defaults.
// Of its own it switches the folded wings' idle between two variations now and then, and plays the model
// faster while the character moves in flight.
class WingsAnimationHandler : public Engine::Behaviour {
public:
    static constexpr float IdleTimeScale = 1.0f;
    static constexpr float OtherTimeScale = 1.5f;
    static constexpr float RandomTimeDelay = 10.0f;

    void OnCreate() override;
    void Update() override;

    Engine::Animator* WingsAnimator() const { return wingsAnimator.Get(); }
    void SetWingsAnimator(Engine::Animator* animator) { wingsAnimator = animator; }

    float FlyX() const;
    void SetFlyX(float value);
    float FlyZ() const;
    void SetFlyZ(float value);
    float FlyY() const;
    // Also sets "FlyUpDown": 1 while the vertical flight axis is not 0.
    void SetFlyY(float value);
    bool UseCar() const;
    void SetUseCar(bool value);
    bool Glide() const;
    void SetGlide(bool value);
    float GlideY() const;
    void SetGlideY(float value);
    bool Fly() const;
    void SetFly(bool value);
    bool OnGround() const;
    void SetOnGround(bool value);
    int RandomState() const;
    void SetRandomState(int value);
    // The free forward glide of flight with wings.
    bool FwdGlide() const;
    void SetFwdGlide(bool value);

private:
    float GetFloat(int hash) const;
    void SetFloat(int hash, float value);
    bool GetBool(int hash) const;
    void SetBool(int hash, bool value);

    Engine::Ref<Engine::Animator> wingsAnimator;
    DurationTimer RandomTimer;
};

}  // namespace App::Player::Definition
