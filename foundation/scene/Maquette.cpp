#include "foundation/scene/Maquette.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace App::Util {

void Maquette::OnCreate() {
    if (!replacementPrefab) {
        Engine::Debug::LogWarning("Replacement prefab is unassigned");
        return;
    }
    Engine::Transform& placeholder = Transform();
    Engine::GameObject* replacement =
        Engine::Instantiate(*replacementPrefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), placeholder.Parent());
    Engine::Transform& placed = replacement->Transform();
    // Copied after parenting, as local values, so the pose comes out right whatever the parent's
    // own transform is.
    placed.SetLocalPosition(placeholder.LocalPosition());
    placed.SetLocalRotation(placeholder.LocalRotation());
    placed.SetLocalScale(placeholder.LocalScale());
    // Comes last because the placeholder's transform is read until here.
    Engine::Destroy(&GameObject());
}

}  // namespace App::Util
