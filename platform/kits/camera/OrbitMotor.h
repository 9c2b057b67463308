#pragma once

#include <optional>

#include "platform/kits/camera/CameraMotor.h"

namespace Engine {

// Free orbit around the orbit point: the look input turns yaw and pitch within the pitch limits, the camera
// stands at the distance behind the orbit point and looks at it.
class YawPitchMotor : public CameraMotor {
public:
    using CameraMotor::CameraMotor;

    float Distance() const { return distance; }
    void SetDistance(float value) { distance = value; }
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value) { maxDistance = value; }
    float MinPitch() const { return minPitch; }
    void SetMinPitch(float degrees) { minPitch = degrees; }
    float MaxPitch() const { return maxPitch; }
    void SetMaxPitch(float degrees) { maxPitch = degrees; }
    float Yaw() const { return yaw; }
    float Pitch() const { return pitch; }
    void SetYawPitch(float yawDegrees, float pitchDegrees);

    // Degrees per unit of look input and second.
    float lookSpeed = 180.0f;

    void Activated(CameraRigController& rig) override;
    CameraPose Step(CameraRigController& rig, float deltaTime) override;

protected:
    CameraPose PoseAround(const CameraRigController& rig) const;

    float distance = 4.0f;
    float maxDistance = 6.0f;
    float minPitch = -30.0f;
    float maxPitch = 60.0f;
    float yaw = 0.0f;
    float pitch = 10.0f;
};

// An orbit that turns with the orbit point (the vehicle view): yaw and pitch are relative to the orbit
// point's yaw. A target yaw and pitch can be given, approached at a turning speed and cleared.
class OrbitFollowMotor : public YawPitchMotor {
public:
    using YawPitchMotor::YawPitchMotor;

    void SetTarget(float targetYaw, float targetPitch, float degreesPerSecond, bool clearAutomatically);
    void ClearTarget() { target.reset(); }
    bool HasTarget() const { return target.has_value(); }

    CameraPose Step(CameraRigController& rig, float deltaTime) override;

private:
    struct Target {
        float yaw, pitch, speed;
        bool autoClear;
    };
    std::optional<Target> target;
};

}  // namespace Engine
