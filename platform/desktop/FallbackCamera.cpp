/*
 * Every call looks for a main camera before it creates or moves its own, so a scene that gains or
 * loses one is followed from call to call. Nothing but the camera itself is remembered.
 */
#include "platform/desktop/FallbackCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/World.h"

namespace Engine {

namespace {

constexpr const char* PlayerTag = "Player";
const glm::vec3 Offset{0.0f, 4.0f, -8.0f};
const glm::vec3 LookHeight{0.0f, 1.0f, 0.0f};

}  // namespace

Camera& FallbackCamera::ViewFor() {
    Camera* main = Camera::Main();
    if (main) {
        if (camera) camera->SetEnabled(false);
        return *main;
    }
    if (!camera) {
        auto* object = GameObject::Create("DesktopFallbackCamera");
        camera = object->AddComponent<Camera>();
    }
    camera->SetEnabled(true);
    glm::vec3 target(0.0f);
    glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
    if (TagTable::IsDefined(PlayerTag))
        if (GameObject* player = FindWithTag(PlayerTag)) {
            target = player->Transform().Position();
            facing = player->Transform().Rotation();
        }
    // Behind along the player's heading, kept level so a tumbling player does not roll the view.
    glm::vec3 back = facing * glm::vec3(0.0f, 0.0f, Offset.z);
    back.y = 0.0f;
    // A player facing straight up or down leaves no level part, and normalizing a zero vector
    // would give NaN.
    if (glm::dot(back, back) < 1e-6f) back = glm::vec3(0.0f, 0.0f, Offset.z);
    // Offset.z is negative, so its negation is the distance: an unrotated player at the origin
    // puts the camera at (0, 4, -8).
    back = glm::normalize(back) * -Offset.z;
    camera->Transform().SetPosition(target + back + glm::vec3(0.0f, Offset.y, 0.0f));
    camera->Transform().LookAt(target + LookHeight);
    return *camera;
}

}  // namespace Engine
