#pragma once

namespace Engine {

// Angle limits of a hinge, in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

// A motor that drives a hinge toward a speed (degrees per second) with at most the given force.
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
};

// A spring: stiffness, damping and the position it pulls toward. For wheel suspension the target position is
// the fraction of the suspension distance, from full compression (0) to full extension (1), at rest.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// One limit of a character or configurable joint: degrees for angles, metres for the linear limit.
struct SoftJointLimit {
    float limit = 0.0f;
};

// Drive of one axis of a configurable joint.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
};

enum class ConfigurableJointMotion { Locked, Limited, Free };

}  // namespace Engine
