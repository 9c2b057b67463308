#pragma once

#include "combat/guns/WeaponBase.h"

namespace App::Combat {

// A rocket: it turns toward its target, may seek one of the target tags by itself after a few frames, and
// bursts half a second before its life would end.
class MoverMissile : public WeaponBase {
public:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // How fast it turns toward the target.
    void SetDamping(float value) { damping = value; }
    // Distance per physics step at the step length's scale, growing by the multiplier per second.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    void SetSpeedMax(float value) { speedMax = value; }
    void SetSpeedMult(float value) { speedMult = value; }
    // The least dot product of the forward and the direction to a target it keeps or seeks.
    void SetTargetLockDirection(float value) { targetLockDirection = value; }
    void SetDistanceLock(int value) { distanceLock = value; }
    // Frames before it starts seeking.
    void SetDurationLock(int value) { durationLock = value; }
    bool Seeker() const { return seeker; }
    void SetSeeker(bool value) { seeker = value; }
    float LifeTime() const { return lifeTime; }
    void SetLifeTime(float value) { lifeTime = value; }
    bool Locked() const { return locked; }

private:
    void SeekTarget();

    float damping = 3.0f;
    float speed = 80.0f;
    float speedMax = 80.0f;
    float speedMult = 1.0f;
    float targetLockDirection = 0.5f;
    int distanceLock = 70;
    int durationLock = 40;
    bool seeker = false;
    float lifeTime = 5.0f;
    bool locked = false;
    int timetorock = 0;
    float timeCount = 0.0f;
};

}  // namespace App::Combat
