#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class CameraRigController;

// The pose a motor asks for: where the camera stands and where it looks.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One way of placing the camera around the rig's orbit point, addressed by name. Motors belong to their rig
// and are compared by identity.
class CameraMotor {
public:
    explicit CameraMotor(std::string name) : name(std::move(name)) {}
    virtual ~CameraMotor() = default;
    CameraMotor(const CameraMotor&) = delete;
    CameraMotor& operator=(const CameraMotor&) = delete;

    const std::string& Name() const { return name; }

    // Called when the rig makes this motor the active one.
    virtual void Activated(CameraRigController& rig) {}
    // The wanted pose this frame, before the rig's collision check.
    virtual CameraPose Step(CameraRigController& rig, float deltaTime) = 0;

private:
    std::string name;
};

// A fixed view from the orbit point: an offset in the orbit point's frame, looking along its forward
// (the first-person aiming view, the kinematic view of scripted moves).
class FixedViewMotor : public CameraMotor {
public:
    FixedViewMotor(std::string name, glm::vec3 offset) : CameraMotor(std::move(name)), offset(offset) {}
    CameraPose Step(CameraRigController& rig, float deltaTime) override;

    glm::vec3 offset;
};

}  // namespace Engine
