/*
 * Applies one of four physical set-ups to a street vehicle. Every mode setter writes the whole set
 * (timer, mode, wheels, colliders, mass and drag, constraints, controllers), so modes can follow
 * each other in any order with nothing to undo. OnCreate has to run before them, because it finds
 * the components and records the body's default mass and drags. EmptyStanding is the one mode that
 * expires: Update turns it into Free when its timer is done.
 */
#include "special_vehicles/street/StreetVehicleModesHelper.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/WheelCollider.h"
#include "special_vehicles/street/AIBicycleController.h"
#include "special_vehicles/street/BicycleAnimator.h"
#include "special_vehicles/street/PlayerBicycleController.h"
#include "special_vehicles/street/PlayerGyroboardController.h"
#include "special_vehicles/street/PlayerSkateboardController.h"
#include "special_vehicles/street/SkateboardAudio.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

namespace {

using Engine::RigidbodyConstraints;
constexpr int Bits(RigidbodyConstraints c) { return static_cast<int>(c); }
// Yaw and movement stay free: a standing vehicle can be pushed or turned but cannot tip over.
constexpr int StandingConstraints = Bits(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
// Position is frozen as well, so that contacts cannot shove a vehicle whose movement comes from
// its agent.
constexpr int AIConstraints = Bits(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                                   RigidbodyConstraints::FreezeRotationZ);

// A bicycle may pitch on slopes but never roll; a skateboard is held entirely by its controller; a
// gyroboard only yaws.
int PlayerConstraints(VehicleType type) {
    switch (type) {
        case VehicleType::Bicycle: return Bits(RigidbodyConstraints::FreezeRotationZ);
        case VehicleType::Skateboard: return Bits(RigidbodyConstraints::FreezeRotation);
        default: return StandingConstraints;
    }
}

}  // namespace

void StreetVehicleModesHelper::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    // Read before the switch below, which depends on it. Without a VehicleComponents the type
    // stays Bicycle.
    if (const auto* hub = Safe::GetComponentSafe<Vehicles::VehicleComponents>(go)) vehicleType = hub->type;
    rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    // References that do not belong to this kind stay null, and the helpers below skip null ones.
    // The mode setters can therefore call all of them without asking for the type.
    switch (vehicleType) {
        case VehicleType::Bicycle:
            aIVehicleController = Safe::GetComponentSafe<AIBicycleController>(go);
            playerVehicleController = Safe::GetComponentSafe<PlayerBicycleController>(go);
            bicycleAnimator = Safe::GetComponentSafe<BicycleAnimator>(go);
            break;
        case VehicleType::Gyroboard:
            aIVehicleController = Safe::GetComponentSafe<AIGyroboardController>(go);
            playerVehicleController = Safe::GetComponentSafe<PlayerGyroboardController>(go);
            break;
        case VehicleType::Skateboard:
            aIVehicleController = Safe::GetComponentSafe<AIGyroboardController>(go);
            playerVehicleController = Safe::GetComponentSafe<PlayerSkateboardController>(go);
            skateboardAudio = Safe::GetComponentSafe<SkateboardAudio>(go);
            skateboardStuckManager = Safe::GetComponentSafe<SkateboardStuckManager>(go);
            break;
        default: break;
    }
    // Taken before any mode has altered the body. Read after SetPlayerState, the rider's values
    // would be kept as the defaults.
    if (const Engine::Rigidbody* body = rigidbody.Get()) {
        defaultMass = body->Mass();
        defaultDrag = body->Drag();
        defaultAngularDrag = body->AngularDrag();
    }
}

void StreetVehicleModesHelper::Start() {
    // A mode chosen before Start is left alone. Otherwise only the timer starts, and an unclaimed
    // vehicle falls Free a second later.
    if (mode == StreetVehicleMode::EmptyStanding) emptyStandingTimer.Run(StandingHold);
}

void StreetVehicleModesHelper::Update() {
    // The other three setters stop this timer, so a hold left over from boarding cannot drop a
    // vehicle that is being ridden.
    if (!emptyStandingTimer.Done()) return;
    emptyStandingTimer.Stop();
    SetFreeState();
}

// Each call restarts the full second: called at 2.0 s and again at 2.5 s, the vehicle falls Free
// at about 3.5 s.
void StreetVehicleModesHelper::SetEmptyStanding() {
    emptyStandingTimer.Run(StandingHold);
    mode = StreetVehicleMode::EmptyStanding;
    SetState(false, false, false);
    // Straightened before the tilt axes are frozen; in the other order a leaning vehicle would be
    // locked with its lean.
    SetUpright();
    SetConstraints(StandingConstraints);
    SetControllers(false, false);
    SetSkateboardWatch(false);
    StopBicycleWheels();
}

// The pose is left as it is, so the vehicle tips over from wherever it was when the hold ended.
void StreetVehicleModesHelper::SetFreeState() {
    emptyStandingTimer.Stop();
    mode = StreetVehicleMode::Free;
    SetState(false, false, true);
    SetConstraints(Bits(RigidbodyConstraints::None));
    SetControllers(false, false);
    StopBicycleWheels();
    SetSkateboardWatch(false);
}

// Does not straighten the vehicle: StreetVehicleDriver has held it upright during boarding.
void StreetVehicleModesHelper::SetPlayerState() {
    emptyStandingTimer.Stop();
    mode = StreetVehicleMode::Player;
    SetState(true, false, false);
    SetConstraints(PlayerConstraints(vehicleType));
    SetControllers(false, true);
    SetSkateboardWatch(true);
}

void StreetVehicleModesHelper::SetAIState() {
    emptyStandingTimer.Stop();
    mode = StreetVehicleMode::AI;
    SetState(false, true, false);
    // Pitch and roll are frozen next, so any lean left here would last for the whole ride.
    SetUpright();
    SetConstraints(AIConstraints);
    SetControllers(true, false);
    SetSkateboardWatch(false);
}

// Wheel colliders work under the player only, while the riding colliders serve both kinds of
// rider. An AI ride, SetState(false, true, false), thus has wheels off, riding colliders on, and
// the default mass and drags.
void StreetVehicleModesHelper::SetState(bool player, bool ai, bool free) {
    for (const auto& hub : wheelHubs)
        if (Engine::WheelCollider* wheel = hub.Get()) wheel->GameObject().SetActive(player);
    if (Engine::GameObject* colliders = defaultColliders.Get()) colliders->SetActive(!player && !ai);
    if (Engine::GameObject* colliders = playerStateColliders.Get()) colliders->SetActive(player || ai);
    Engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    if (player) {
        body->SetMass(playerStateMass);
        body->SetDrag(playerStateDrag);
        body->SetAngularDrag(playerStateAngularDrag);
        return;
    }
    // Mass is written back here each time, since the player's branch may have replaced it earlier.
    body->SetMass(defaultMass);
    body->SetDrag(free ? freeStateDrag : defaultDrag);
    body->SetAngularDrag(free ? freeStateAngularDrag : defaultAngularDrag);
}

void StreetVehicleModesHelper::SetUpright() {
    // Only the heading survives: angles of (10, 90, 35) become (0, 90, 0).
    Transform().SetEulerAngles({0.0f, Transform().EulerAngles().y, 0.0f});
}

void StreetVehicleModesHelper::SetConstraints(int flags) {
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetConstraints(static_cast<RigidbodyConstraints>(flags));
}

// At most one controller is enabled by the modes; an unridden vehicle has both off, so nothing
// steers it.
void StreetVehicleModesHelper::SetControllers(bool ai, bool player) {
    if (Engine::Behaviour* controller = aIVehicleController.Get()) controller->SetEnabled(ai);
    if (Engine::Behaviour* controller = playerVehicleController.Get()) controller->SetEnabled(player);
}

void StreetVehicleModesHelper::SetSkateboardWatch(bool on) {
    if (SkateboardAudio* audio = skateboardAudio.Get()) audio->SetEnabled(on);
    if (SkateboardStuckManager* stuck = skateboardStuckManager.Get()) stuck->SetEnabled(on);
}

void StreetVehicleModesHelper::StopBicycleWheels() {
    if (BicycleAnimator* wheels = bicycleAnimator.Get()) wheels->SetSpeed(0.0f, 0.0f);
}

}  // namespace App::SpecialVehicles
