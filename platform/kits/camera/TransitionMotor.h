#pragma once

#include "platform/kits/camera/CameraMotor.h"

namespace Engine {

// Blends from its start motor's pose to its end motor's over a time, then leaves the end motor active.
class TransitionMotor : public CameraMotor {
public:
    TransitionMotor(std::string name, CameraMotor* start, CameraMotor* end, float seconds)
        : CameraMotor(std::move(name)), start(start), end(end), seconds(seconds) {}

    CameraMotor* Start() const { return start; }
    CameraMotor* End() const { return end; }

    void Activated(CameraRigController& rig) override { elapsed = 0.0f; }
    CameraPose Step(CameraRigController& rig, float deltaTime) override;

private:
    CameraMotor* start;
    CameraMotor* end;
    float seconds;
    float elapsed = 0.0f;
};

}  // namespace Engine
