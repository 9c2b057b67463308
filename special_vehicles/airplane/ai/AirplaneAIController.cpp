/*
 * Lets a spline follower move the airplane and adds attitude and speed from the path's data on
 * each frame. Initialize must come before Run, since it finds the follower and records the full
 * speed that all later speeds are shares of. Update then checks for the end of the path, reports
 * it through the stored callback and applies attitude and speed. Clean ends a flight without a
 * report.
 */
#include "special_vehicles/airplane/ai/AirplaneAIController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/math/Mathf.h"
#include "special_vehicles/airplane/ai/AirTraffic.h"

namespace App::Vehicles::Airplane::AI {

void AirplaneAIController::Initialize() {
    follower = GetComponent<Engine::SplineFollower>();
    if (!follower) return;
    follower->SetEnabled(false);
    // Read before ApplySpeed starts to overwrite the follower's speed; afterwards the authored
    // value could no longer be had from it.
    maxSpeed = follower->Speed();
}

void AirplaneAIController::Run(AirTraffic& traffic, PathFinished onPathFinished) {
    path = &traffic;
    pathFinished = std::move(onPathFinished);
    isRunning = true;
    Engine::SplinePath* spline = traffic.Spline();
    if (follower) {
        follower->SetEnabled(true);
        follower->SetPath(spline);
        follower->SetEndBehaviour(traffic.IsLoop() ? Engine::SplineEndBehaviour::Loop
                                                   : Engine::SplineEndBehaviour::Stop);
    }
    if (spline && !spline->ControlPoints().empty())
        Transform().SetRotation(spline->ControlPoints().front()->Transform().Rotation());
}

void AirplaneAIController::Pause(bool isPaused) {
    if (follower) follower->SetEnabled(!isPaused);
}

void AirplaneAIController::Clean() {
    pathFinished = nullptr;
    path = nullptr;
    isRunning = false;
}

bool AirplaneAIController::SetOrientation() const { return follower && follower->OrientAlongPath(); }

void AirplaneAIController::SetSetOrientation(bool value) {
    if (follower) follower->SetOrientAlongPath(value);
}

float AirplaneAIController::CurrentSpeed() const {
    // A paused follower keeps its set speed but is disabled, so it reads as 0 here, while IsActive
    // stays true.
    return follower && follower->Enabled() ? follower->Speed() : 0.0f;
}

float AirplaneAIController::Throttle() const {
    if (maxSpeed == 0.0f) return 0.0f;
    // With a full speed of 50 and a current speed of 30 this is 0.6. A share above 1 on the path
    // can push the speed past the full speed, and the clamp then holds the throttle at 1. The zero
    // test above prevents a division by zero.
    return std::clamp(CurrentSpeed() / maxSpeed, 0.0f, 1.0f);
}

void AirplaneAIController::Update() {
    if (!isRunning) return;
    if (GetIsFinished()) FinishPath();
    // Also on the frame the path ends: the follower still stands on its last segment.
    ApplyAttitude();
    ApplySpeed();
}

bool AirplaneAIController::GetIsFinished() const {
    AirTraffic* traffic = path.Get();
    if (!traffic) return true;
    // Tested before the position, so a loop is not taken as finished when it passes its last
    // segment.
    if (traffic->IsLoop()) return false;
    Engine::SplinePath* spline = traffic->Spline();
    // With nothing to follow the flight counts as ended, since no position could ever complete it.
    if (!follower || !spline || spline->Segments().empty()) return true;
    const Engine::SplineSegment* segment = follower->CurrentSegment();
    return segment == &spline->Segments().back() && follower->PathFraction() >= 1.0f;
}

void AirplaneAIController::FinishPath() {
    // Taken out first: the traffic may start over or remove the airplane from inside the call.
    PathFinished onFinished = std::move(pathFinished);
    pathFinished = nullptr;
    path = nullptr;
    // Makes the next Update return early, so the end is reported once.
    isRunning = false;
    if (onFinished) onFinished(*this);
}

void AirplaneAIController::ApplyAttitude() {
    const Engine::SplineSegment* segment = follower ? follower->CurrentSegment() : nullptr;
    Engine::SplinePath* spline = follower ? follower->Path() : nullptr;
    if (!segment || !spline) return;
    // Only the pitch is replaced. If the path's angles are (12, 90, 3) and the user value is 5,
    // the airplane is turned to (5, 90, 3). User values are read by the fraction within the
    // segment, the orientation by the fraction of the whole path.
    const float pitch = segment->UserValue0At(follower->SegmentFraction()).x;
    const glm::vec3 heading = Engine::Mathf::EulerAngles(spline->OrientationAt(follower->PathFraction()));
    Transform().SetRotation(Engine::Mathf::Euler(pitch, heading.y, heading.z));
}

void AirplaneAIController::ApplySpeed() {
    const Engine::SplineSegment* segment = follower ? follower->CurrentSegment() : nullptr;
    if (!segment) return;
    const float share = segment->UserValue1At(follower->SegmentFraction()).z;
    // Scaled from maxSpeed, not from the current speed, because this runs each frame: a share of
    // 0.5 at full speed 40 holds 20, where scaling the current speed would give 20, 10, 5 and so
    // on.
    follower->SetSpeed(share > 0.0f ? share * maxSpeed : maxSpeed);
}

}  // namespace App::Vehicles::Airplane::AI
