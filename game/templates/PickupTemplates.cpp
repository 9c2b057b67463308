#include "game/templates/PickupTemplates.h"

#include <string_view>

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/pickups/CollectableItem.h"
#include "foundation/pickups/CollectableMoney.h"
#include "game/templates/Graybox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"

namespace App::Content {

namespace {
// Large enough to be walked into from any side, small enough not to be taken from the next path.
constexpr float TriggerRadius = 0.6f;
constexpr glm::vec3 ShapeSize{0.4f};
constexpr float FloatHeight = 0.6f;

// A pick-up of one kind: its tag, its shape and colour, the collectable component it carries.
template <class Collectable>
void BuildPickup(Engine::GameObject& root, std::string_view tag, std::shared_ptr<Engine::Mesh> mesh,
                 const glm::vec4& colour) {
    root.SetTag(tag);
    auto* trigger = root.AddComponent<Engine::SphereCollider>();
    trigger->SetRadius(TriggerRadius);
    trigger->SetCenter({0.0f, FloatHeight, 0.0f});
    trigger->SetIsTrigger(true);
    AddGrayboxVisual(root, std::move(mesh), ShapeSize, {0.0f, FloatHeight, 0.0f}, colour);
    root.AddComponent<Collectable>();
}

std::shared_ptr<Engine::Template> MakeTemplate(const char* name, Engine::Template::Recipe recipe) {
    return std::make_shared<Engine::Template>(name, std::move(recipe));
}
}  // namespace

const std::shared_ptr<Engine::Template>& MoneyPickupTemplate() {
    static const auto money = MakeTemplate("Money", [](Engine::GameObject& root) {
        BuildPickup<CollectableMoney>(root, Tags::Money, Engine::PrimitiveMeshes::Box(), {0.30f, 0.75f, 0.30f, 1.0f});
    });
    return money;
}

const std::shared_ptr<Engine::Template>& HealBoxTemplate() {
    static const auto healBox = MakeTemplate("HealBox", [](Engine::GameObject& root) {
        BuildPickup<CollectableItem>(root, Tags::HealBox, Engine::PrimitiveMeshes::Box(), {0.90f, 0.92f, 0.90f, 1.0f});
    });
    return healBox;
}

const std::shared_ptr<Engine::Template>& ArmorPickupTemplate() {
    static const auto armor = MakeTemplate("Armor", [](Engine::GameObject& root) {
        BuildPickup<CollectableItem>(root, Tags::Armor, Engine::PrimitiveMeshes::Sphere(), {0.25f, 0.40f, 0.80f, 1.0f});
    });
    return armor;
}

}  // namespace App::Content
