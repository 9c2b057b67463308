#include "game/templates/PickupTemplates.h"

#include <string_view>

#include <glm/glm.hpp>

#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/Tags.h"
#include "foundation/pickups/CollectableItem.h"
#include "foundation/pickups/CollectableMoney.h"
#include "game/templates/Graybox.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "player/Armor.h"
#include "player/ItemsCollector.h"

namespace App::Content {

namespace {
// Large enough to be walked into from any side, small enough not to be taken from the next path.
constexpr float TriggerRadius = 0.6f;
constexpr glm::vec3 ShapeSize{0.4f};
constexpr float FloatHeight = 0.6f;
constexpr glm::vec4 ArmorColour{0.25f, 0.40f, 0.80f, 1.0f};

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

// The armor as the player wears it: a vest over the chest, a little larger than the torso it covers, on the
// chest bone so that it follows every pose. Hidden until the armor component shows it.
void AddArmorVest(Engine::GameObject& player) {
    auto* armor = player.GetComponent<Player::Armor>();
    const auto* animator = player.GetComponent<Engine::Animator>();
    Engine::Transform* chest = animator ? animator->GetBoneTransform(Engine::HumanBodyBones::Chest) : nullptr;
    if (!armor || !chest) return;
    auto* vest = Engine::GameObject::Create("ArmorMesh", chest);
    AddGrayboxVisual(*vest, Engine::PrimitiveMeshes::Box(), {0.44f, 0.3f, 0.27f}, {0.0f, 0.11f, 0.0f}, ArmorColour);
    vest->SetActive(false);
    armor->armorMesh = vest;
}

// Heard as the player's own, not from a place in the world.
Engine::AudioSource* AddPickupSound(Engine::GameObject& holder, const char* clipPath) {
    auto clip = Engine::AudioClip::Load(clipPath);
    if (!clip) {
        Engine::Debug::LogError("Pick-up sound '{0}' not found", clipPath);
        return nullptr;
    }
    auto* source = holder.AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    return source;
}

// On a child of their own, so that the player's voice stays the first audio source of its root.
void AddPickupSounds(Engine::GameObject& player) {
    auto* sounds = Engine::GameObject::Create("PickupSounds", &player.Transform());
    if (auto* collector = player.GetComponent<Player::ItemsCollector>()) {
        collector->moneyAudioSource = AddPickupSound(*sounds, "Audio/PickupMoney");
        collector->healAudioSource = AddPickupSound(*sounds, "Audio/PickupHeal");
        collector->collectArmorAudioSource = AddPickupSound(*sounds, "Audio/PickupArmor");
    }
    if (auto* inventory = player.GetComponent<Combat::WeaponInventory>())
        inventory->audioSource = AddPickupSound(*sounds, "Audio/PickupAmmo");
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
        BuildPickup<CollectableItem>(root, Tags::Armor, Engine::PrimitiveMeshes::Sphere(), ArmorColour);
    });
    return armor;
}

void FitPickupGear(Engine::GameObject& player) {
    AddArmorVest(player);
    AddPickupSounds(player);
}

}  // namespace App::Content
