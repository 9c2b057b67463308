#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class YawPitchMotor;
}

namespace App::Player {
class PlayerModel;
}

namespace App::Camera {

// Turns the view back behind a climbing character once it has looked away from it for a moment: on a wall
// the stick moves the body along the wall, and a view from the side would turn that into a sideways push.
// A touch on the look pad suspends the correction until the stick is used again.
class ClimbCameraFix : public Engine::Behaviour {
public:
    float maxAngle = 85.0f;
    float angleFixSpeed = 100.0f;
    float angleFixDelay = 0.5f;
    // The free view whose yaw is corrected.
    Engine::YawPitchMotor* view = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Correct();

    Player::PlayerModel* player = nullptr;
    DurationTimer badAngleTimer{true};
    bool touched = false;
    bool blocked = false;
    bool firstFrame = true;
    Engine::EventHandle touchStart, touchEnd;
};

}  // namespace App::Camera
