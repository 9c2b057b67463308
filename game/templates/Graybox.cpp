/*
 * Builds the simple pieces that templates and scene code put together: coloured primitives, box
 * colliders, solid boxes, tagged markers and placed empties. Drawing goes through one function,
 * which hangs a scaled child under the owner, while colliders sit on the owner itself. The
 * functions keep no state between calls, and those that return a pointer do so for further set-up
 * by the caller.
 */
#include "game/templates/Graybox.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/rendering/Shader.h"

namespace App::Content {

void AddGrayboxVisual(Engine::GameObject& owner, std::shared_ptr<Engine::Mesh> mesh, const glm::vec3& size,
                      const glm::vec3& centre, const glm::vec4& colour) {
    // Adds exactly one direct child per call: the helicopter's rotor code takes its mast's last
    // child straight after adding the blades, and relies on it being this one.
    auto* visual = Engine::GameObject::Create("Visual", &owner.Transform());
    visual->Transform().SetLocalPosition(centre);
    // The scale equals the drawn size only for a mesh one unit across.
    visual->Transform().SetLocalScale(size);
    visual->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // A new material for each call, so that colouring one piece leaves the others as they are.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    material->SetColor("_Color", colour);
    visual->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

void AddGrayboxBox(Engine::GameObject& owner, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
    // Size and centre change places here; both are vectors, so a mix-up would still compile.
    AddGrayboxVisual(owner, Engine::PrimitiveMeshes::Box(), size, centre, colour);
}

Engine::BoxCollider* AddBoxCollider(Engine::GameObject& owner, const glm::vec3& centre, const glm::vec3& size) {
    // Adds a further collider on each call, so one object can carry several, as the helicopter's
    // floor, roof and boom do.
    auto* box = owner.AddComponent<Engine::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    return box;
}

Engine::GameObject* MakeStaticBox(const char* name, Engine::Transform* parent, const glm::vec3& centre,
                                  const glm::vec3& size, const glm::vec4& colour) {
    auto* box = Engine::GameObject::Create(name, parent);
    box->Transform().SetLocalPosition(centre);
    box->AddComponent<Engine::BoxCollider>()->SetSize(size);
    // No offset, since the object already stands at the centre: at height 9.05 and 0.1 tall,
    // collider and drawing both span 9.0 to 9.1.
    AddGrayboxVisual(*box, Engine::PrimitiveMeshes::Box(), size, glm::vec3(0.0f), colour);
    return box;
}

Engine::GameObject* MakeMarker(std::string_view tag, const glm::vec3& at) {
    auto* marker = Engine::GameObject::Create(std::string(tag));
    marker->SetTag(tag);
    // The marker has no parent, so this is a world position.
    marker->Transform().SetPosition(at);
    return marker;
}

Engine::GameObject* MakeEmpty(const char* name, Engine::Transform& parent, const glm::vec3& at, float yaw) {
    auto* object = Engine::GameObject::Create(name, &parent);
    object->Transform().SetLocalPosition(at);
    object->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, yaw, 0.0f));
    return object;
}

}  // namespace App::Content
