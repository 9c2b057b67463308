#include "game/templates/Graybox.h"

#include "platform/core/GameObject.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Shader.h"

namespace App::Content {

void AddGrayboxVisual(Engine::GameObject& owner, std::shared_ptr<Engine::Mesh> mesh, const glm::vec3& size,
                      const glm::vec3& centre, const glm::vec4& colour) {
    auto* visual = Engine::GameObject::Create("Visual", &owner.Transform());
    visual->Transform().SetLocalPosition(centre);
    visual->Transform().SetLocalScale(size);
    visual->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    material->SetColor("_Color", colour);
    visual->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

}  // namespace App::Content
