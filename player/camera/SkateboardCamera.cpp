/*
 * Keeps a view behind a ridden board with two nested transforms: a pivot that sits on the board
 * and turns toward a look direction worked out from the ride, and a rotator under it that holds
 * the player's own look offset. ConnectSkateboard supplies the board and the parts read from it;
 * while there is no board, LateUpdate does nothing. Each LateUpdate turns both transforms, casts a
 * sphere backwards from the orbit centre and places this transform at the distance found. OnEnable
 * seeds the pivot and the distance from where the camera already stands.
 */
#include "player/camera/SkateboardCamera.h"

#include <algorithm>
#include <span>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/touch/TouchControls.h"
#include "platform/ui/touch/TouchPad.h"
#include "player/camera/TramonInputSource.h"
#include "special_vehicles/street/PlayerSkateboardController.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"

namespace App::Camera {

namespace {
using Engine::Mathf;
constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
// Below this horizontal speed the air look takes the board's own heading.
constexpr float StillAirSpeed = 0.05f;

// Degrees read in -180..180.
float RangeEulerAngle(float degrees) {
    // A single turn is added or removed, which covers input within -540..540: 350 becomes -10. The
    // pitch clamp depends on this, since a raw 350 would be cut to maxXAngle.
    if (degrees > 180.0f) return degrees - 360.0f;
    if (degrees < -180.0f) return degrees + 360.0f;
    return degrees;
}

// The board's forward in its riding direction, kept lower than it is so that the view looks over the board.
glm::vec3 FlattenedRidingForward(const Engine::Transform& board, int direction) {
    glm::vec3 forward = board.Forward() * static_cast<float>(direction);
    forward.y *= 0.5f;
    return forward;
}
}  // namespace

void SkateboardCamera::OnCreate() {
    inputSource = GameObject().GetComponent<TramonInputSource>();
    Engine::GameObject* pivot = Engine::GameObject::Create("_AdaptiveCameraHelper_");
    targetHelper = &pivot->Transform();
    rotator = &Engine::GameObject::Create("_Rotator_", &pivot->Transform())->Transform();
}

void SkateboardCamera::Start() {
    Engine::TouchPad* pad = Engine::TouchControls::FindPad("CameraPad");
    // Without the pad padTouched stays false, so the manual look keeps returning to the centre.
    if (!pad) return;
    padTouchStart = pad->TouchStart.Add([this](const Engine::Touch&) { padTouched = true; });
    padTouchEnd = pad->TouchEnd.Add([this](const Engine::Touch&) { padTouched = false; });
}

void SkateboardCamera::OnDestroy() {
    // The callbacks capture this object, so they must come off the pad before it is gone.
    if (Engine::TouchPad* pad = Engine::TouchControls::FindPad("CameraPad")) {
        pad->TouchStart.Remove(padTouchStart);
        pad->TouchEnd.Remove(padTouchEnd);
    }
}

void SkateboardCamera::ConnectSkateboard(Engine::GameObject* board) {
    using Safe = CustomKestruneExtensions;
    target = board ? &board->Transform() : nullptr;
    // The old board's parts are dropped before the null check, so passing null disconnects fully.
    targetColliders.clear();
    skateboardController = nullptr;
    targetRigidbody = nullptr;
    if (!board) return;
    if (const auto* modes = Safe::GetComponentSafe<SpecialVehicles::StreetVehicleModesHelper>(*board))
        if (const Engine::GameObject* riding = modes->playerStateColliders.Get())
            for (Engine::Collider* collider : riding->GetComponentsInChildren<Engine::Collider>(true))
                targetColliders.emplace_back(collider);
    skateboardController = Safe::GetComponentSafe<SpecialVehicles::PlayerSkateboardController>(*board);
    targetRigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(*board);
}

Engine::GameObject* SkateboardCamera::Skateboard() const { return target ? &target->GameObject() : nullptr; }

glm::vec3 SkateboardCamera::OrbitCentre() const { return rotator->TransformPoint({0.0f, yOffset, 0.0f}); }

void SkateboardCamera::OnEnable() {
    Engine::Transform* pivot = targetHelper.Get();
    if (!pivot) return;
    if (const Engine::Transform* board = target.Get()) pivot->SetPosition(board->Position());
    pivot->SetRotation(Transform().Rotation());
    rotator->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Measured last, because OrbitCentre goes through the pivot and rotator set just above.
    currentDistance = glm::distance(OrbitCentre(), Transform().Position());
}

void SkateboardCamera::UpdateManualLook() {
    const glm::vec3 euler = rotator->LocalEulerAngles();
    const float pitch = RangeEulerAngle(euler.x);
    const float yaw = RangeEulerAngle(euler.y);
    if (padTouched && inputSource) {
        const float newPitch = std::clamp(pitch - inputSource->ViewY(), minXAngle, maxXAngle);
        rotator->SetLocalEulerAngles({newPitch, yaw + inputSource->ViewX(), euler.z});
        return;
    }
    // The share of the offset removed this frame, capped at 1 so that it cannot overshoot. With
    // rotationSpeed at 100, a frame of 10 ms or longer recentres the look at once.
    const float back = std::min(rotationSpeed * Engine::Time::DeltaTime(), 1.0f);
    rotator->SetLocalEulerAngles({Mathf::Lerp(pitch, 0.0f, back), Mathf::Lerp(yaw, 0.0f, back), 0.0f});
}

// Needs a live target, which LateUpdate checks first. The vert air wins over the ordinary air
// look, and riding is the fallback.
void SkateboardCamera::LookDirection(glm::vec3& forward, glm::vec3& up) const {
    const Engine::Transform& board = *target.Get();
    const SpecialVehicles::PlayerSkateboardController* ride = skateboardController.Get();
    const int direction = ride ? ride->Direction() : 1;
    up = board.Up();
    // Doubling y pulls the up toward vertical, so the view rolls less than the board: (0.6, 0.8,
    // 0) is about 37 degrees off vertical and ends about 21 degrees off.
    up.y *= 2.0f;
    up = glm::normalize(up);
    if (ride && ride->IsVertJumping()) {
        forward = Down;
        up = ride->VertNormal();
        return;
    }
    if (ride && ride->InAir()) {
        const glm::vec3 v = targetRigidbody ? targetRigidbody->Velocity() : glm::vec3(0.0f);
        // With the defaults, a vertical speed of 0 gives a level 0, 5 m/s gives 0.35 and -10 m/s
        // gives -0.7.
        const float lookY = Mathf::Lerp(-maxAirYDirection, maxAirYDirection, (v.y + maxYSpeed) / maxYSpeed * 0.5f);
        glm::vec3 base{v.x, 0.0f, v.z};
        // A near-zero horizontal velocity has no usable heading and could not be normalized
        // reliably.
        if (glm::length(base) < StillAirSpeed) base = FlattenedRidingForward(board, direction);
        const float speed = glm::length(v);
        const glm::vec3 unit = speed > 0.0f ? v / speed : glm::vec3(0.0f);
        forward = glm::normalize(Mathf::Lerp(base, glm::vec3(unit.x, lookY, unit.z), speed / maxSpeed));
        return;
    }
    forward = glm::normalize(FlattenedRidingForward(board, direction));
}

float SkateboardCamera::BlockingDistance() {
    // Converts the sphere's travel to a camera distance. With the defaults it is -0.25: a sphere
    // stopped after 2 m touches a wall 2.3 m straight behind, and the camera goes to 2.25 m,
    // leaving the 0.05 m gap.
    const float k = BackWallOffset - castRadius;
    const int count = Engine::Physics::SphereCastNonAlloc(OrbitCentre(), castRadius, -rotator->Forward(), std::span(hits),
                                                         maxDistance + k, mask, Engine::QueryTriggerInteraction::Ignore);
    if (count == 0) return maxDistance;
    // Starts at the full cast length, so hits on the board's own colliders alone still yield
    // maxDistance.
    float nearest = maxDistance + k;
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        const bool own = std::any_of(targetColliders.begin(), targetColliders.end(),
                                     [&](const Engine::Ref<Engine::Collider>& c) { return c.Get() == hit.collider; });
        if (!own) nearest = std::min(nearest, hit.distance);
    }
    return std::max(nearest - k, minDistance);
}

void SkateboardCamera::LateUpdate() {
    const Engine::Transform* board = target.Get();
    Engine::Transform* pivot = targetHelper.Get();
    if (!board || !pivot) return;
    const float dt = Engine::Time::DeltaTime();
    UpdateManualLook();
    glm::vec3 forward;
    glm::vec3 up;
    LookDirection(forward, up);
    pivot->SetRotation(Mathf::Slerp(pivot->Rotation(), Mathf::LookRotation(forward, up), rotationSpeed * dt));
    pivot->SetPosition(board->Position());
    const float blocked = BlockingDistance();
    // Pulls in at once so that a wall never stays in front of the view, but backs out gradually:
    // at 15 m/s and 60 frames a second, 0.25 m a frame.
    currentDistance = blocked < currentDistance ? blocked : Mathf::MoveTowards(currentDistance, blocked, changeDistanceSpeed * dt);
    Transform().SetPosition(rotator->TransformPoint({0.0f, yOffset, -currentDistance}));
    Transform().SetRotation(rotator->Rotation());
}

}  // namespace App::Camera
