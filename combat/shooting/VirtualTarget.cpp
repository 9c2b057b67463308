/*
 * Turns the crosshair's place on the screen into a point in the world. The crosshair and the main
 * camera are looked up once at start; from then on each physics step casts a ray from the camera
 * through the crosshair, stores the outcome and moves this object's own transform to the resulting
 * point, so other code can aim at the transform alone.
 */
#include "combat/shooting/VirtualTarget.h"

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"

namespace App::Combat {

namespace {
// Everything the player can aim at; the player's own body is left out.
constexpr int AimLayers = (1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Enemy) |
                          (1 << Layers::Climbable) | (1 << Layers::Ground);
}  // namespace

void VirtualTarget::Start() {
    if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::CrossHair)) crossHair = &found->Transform();
    if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::MainCamera))
        _camera = found->GetComponent<Engine::Camera>();
}

glm::vec3 VirtualTarget::ScreenPointOf(const Engine::Transform& crossHair) {
    if (const auto* rect = crossHair.GameObject().GetComponent<Engine::RectTransform>()) {
        const Engine::Rect screen = rect->ScreenRect();
        // A rectangle at (900, 500), 120 wide and 80 high, gives (960, 540).
        return {screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f, 0.0f};
    }
    return {crossHair.Position().x, crossHair.Position().y, 0.0f};
}

void VirtualTarget::FixedUpdate() {
    // Without a camera or a crosshair the transform and the last result stay as they were.
    if (!_camera || !crossHair) return;
    const Engine::Ray ray = _camera->ScreenPointToRay(ScreenPointOf(*crossHair));
    // Sensors (the player's own attack zone among them) are not where a shot can land.
    hitting = Engine::Physics::Raycast(ray.origin, ray.direction, hit, RayLength, AimLayers,
                                       Engine::QueryTriggerInteraction::Ignore);
    // MissDistance is shorter than RayLength, so a real hit can lie farther out than the point
    // used for a miss.
    Transform().SetPosition(hitting ? hit.point : ray.origin + ray.direction * MissDistance);
}

}  // namespace App::Combat
