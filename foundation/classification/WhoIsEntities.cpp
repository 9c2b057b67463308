/*
 * Fixes the root tag, child tag and root collider flag of each kind; an empty child tag means that
 * the kind has none.
 */
#include "foundation/classification/WhoIsEntities.h"

#include "foundation/classification/Tags.h"

namespace App {

namespace {
// The definitions take std::string, and a string_view does not convert to one implicitly.
std::string S(std::string_view tag) { return std::string(tag); }
}  // namespace

// Gyroboard, bicycle and skateboard pass false, so only their tagged child colliders stand for
// them.
WhoIsEntities::WhoIsEntities()
    : player(S(Tags::Player), "", true),
      enemy(S(Tags::Enemy), "", true),
      ragdollablePlayer(S(Tags::Player), S(Tags::RagdollPart), true),
      ragdollableEnemy(S(Tags::Enemy), S(Tags::RagdollPart), true),
      ragdollPart(S(Tags::RagdollPart), "", true),
      vehicle(S(Tags::Vehicle), S(Tags::VehicleCollider), true),
      fallenVehiclePart(S(Tags::FallenVehiclePart), "", true),
      gyroboard(S(Tags::Gyroboard), S(Tags::GyroboardCollider), false),
      bicycle(S(Tags::Bicycle), S(Tags::BicycleCollider), false),
      skateboard(S(Tags::Skateboard), S(Tags::SkateboardCollider), false),
      lamp(S(Tags::Lamp), "", true),
      dog(S(Tags::Dog), "", true) {}

}  // namespace App
