#include "special_vehicles/airplane/PlayerAirplaneController.h"

#include "foundation/input/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/airplane/AirplaneController.h"

namespace App::Player {

namespace {

// The look axes are deltas of the frame they were read in. Taken per this frame time, they bank and pitch the
// airplane as the same hand movement always has at 50 frames a second, whatever the frame rate.
constexpr float ReferenceFrameTime = 0.02f;

float LookDeflection(float frameDelta) {
    const float frameTime = Engine::Time::UnscaledDeltaTime();
    return frameTime > 0.0f ? frameDelta * ReferenceFrameTime / frameTime : 0.0f;
}

}  // namespace

void PlayerAirplaneController::OnCreate() {
    controller = GetComponent<Vehicles::Airplane::AirplaneController>();
    manager = GetComponent<SpecialVehicles::AirplaneManager>();
}

bool PlayerAirplaneController::Flown() const { return controller && manager && manager->IsActive(); }

void PlayerAirplaneController::FixedUpdate() {
    if (!Flown()) return;
    const float throttle = InputUtils::GetVerticalJoystick();
    controller->Move(LookDeflection(InputUtils::GetHorizontalLookAxis()), LookDeflection(InputUtils::GetVerticalLookAxis()),
                     InputUtils::GetHorizontalJoystick(), throttle, throttle < AirBrakesBelow);
}

void PlayerAirplaneController::Update() {
    if (Flown() && InputUtils::AirplaneReset.IsDown()) controller->Respawn(false);
}

}  // namespace App::Player
