#pragma once

namespace App::Vehicles {

// The small contracts between a vehicle's physics and whatever drives, hears or draws it. Cars and the
// motorbike implement the physics side; the player controls, the AI, the engine audio and the skid effects
// only ever see these.

// Steering in -1..1 (negative is left), accel positive forward and negative backward, footbrake 0 (none) to
// -1 (full), handbrake 0..1.
class IVehicleController {
public:
    virtual ~IVehicleController() = default;
    virtual void Move(float steering, float accel, float footbrake, float handbrake) = 0;
    // Lets the physics skip work that only matters near the player.
    virtual void SetOptimizedForAI(bool value) = 0;
    // Re-bases the SteerHelper step on the current heading.
    virtual void UpdateOldRotation() = 0;
    // Applies the heading correction alone, between two Move calls.
    virtual void SteerHelper() = 0;
    // Whether the AI must call Move on every physics step (true) or only when its inputs change.
    virtual bool MoveEachFrame() = 0;
};

// The player's input source of a vehicle; the mode switch turns it on and off.
class IPlayerVehicleController {
public:
    virtual ~IPlayerVehicleController() = default;
    virtual bool IsControlEnabled() const = 0;
    virtual void SetControlEnabled(bool value) = 0;
};

class IVehicleAnimator {
public:
    virtual ~IVehicleAnimator() = default;
    virtual void Animate(float deltaTime) = 0;
    virtual bool Animated() const = 0;
    // Not animated snaps the wheel meshes back to their resting pose and makes Animate a no-op.
    virtual void SetAnimated(bool animated) = 0;
};

class ISoundableCar {
public:
    virtual ~ISoundableCar() = default;
    virtual float GetRevs() const = 0;
    virtual float GetAccelerationInput() const = 0;
};

class IHandbrakeVehicle {
public:
    virtual ~IHandbrakeVehicle() = default;
    virtual float HandbreakInput() const = 0;
};

class IFollowingVehicle {
public:
    virtual ~IFollowingVehicle() = default;
    virtual bool FollowingPlayer() const = 0;
    virtual void SetFollowingPlayer(bool followingPlayer) = 0;
};

}  // namespace App::Vehicles
