/*
 * Describes ability objects as templates: each pairs a name with a builder that puts the ability
 * component on a root object, sets its numbers through one shared helper and hangs blasts,
 * particles and simple shapes beneath it. The frost powers reach a character through its ability
 * manager, which receives two lists of templates, one passive and one active. The other powers are
 * handed out by accessor functions for their owners to instantiate. Templates are held in
 * function-local statics, so each is made on first use and the same object is handed out
 * afterwards. Radii are repeated in the ability, its blast and often its visual, so a change of
 * reach usually has to be made in several places.
 */
#include "game/templates/AbilityTemplates.h"

#include <string>

#include "combat/ProgressiveExplosion.h"
#include "combat/abilities/AbilityAbsorbShield.h"
#include "combat/abilities/AbilityFrostBomb.h"
#include "combat/abilities/AbilityFrostRoad.h"
#include "combat/abilities/AbilityFrozenMine.h"
#include "combat/abilities/AbilityFrozenSpikes.h"
#include "combat/abilities/AbilityIceArrows.h"
#include "combat/abilities/AbilityManager.h"
#include "combat/abilities/AbilityShockWave.h"
#include "combat/abilities/CollisionMonitor.h"
#include "combat/abilities/IceCrystalAbilityEffect.h"
#include "combat/abilities/LightningStormAbility.h"
#include "foundation/classification/Layers.h"
#include "foundation/effects/AddMaterialOnHitEffect.h"
#include "foundation/effects/GameplayEffect.h"
#include "foundation/health/EnergyScript.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/Graybox.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/particles/EffectSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/rendering/Shader.h"

namespace App::Content {

namespace {
using Abilities::Ability;
using Mesh = Engine::PrimitiveMeshes;

// Shared by the frost overlay, the trail tiles, the spikes and the crystal block, so a new value
// here recolours all four.
constexpr glm::vec4 Ice{0.65f, 0.85f, 1.0f, 0.8f};
constexpr glm::vec4 DeepIce{0.35f, 0.6f, 0.95f, 0.85f};
constexpr glm::vec4 Lightning{0.7f, 0.8f, 1.0f, 0.6f};
constexpr ParticleLook Frost{{0.8f, 0.95f, 1.0f, 0.9f}, 0.2f, 0.8f, 0.6f, 40.0f, 60.0f, true};
constexpr ParticleLook Arrows{{0.7f, 0.9f, 1.0f, 1.0f}, 0.12f, 1.5f, 14.0f, 40.0f, 12.0f, true};
constexpr ParticleLook Sparks{{0.6f, 0.8f, 1.0f, 1.0f}, 0.1f, 0.3f, 4.0f, 120.0f, 90.0f, true};
// What a falling bomb or an arrow lands on: the city, its props, people and cars, never the player.
constexpr int LandingLayers = (1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Enemy) |
                              (1 << Layers::Climbable) | (1 << Layers::Ground);

// The tuning numbers AddAbility copies onto an ability. Callers use designated initialisers, which
// must follow the order of these members, and a number left out keeps its default: no cost, no
// wait, no range, and the character free to move.
struct Values {
    float duration = 0.0f;
    float reuseTime = 0.0f;
    float minEnergy = 0.0f;
    float radius = 0.0f;
    float maxRange = 0.0f;
    float energyDrain = 0.0f;
    bool useTargetPosition = false;
    bool canMove = true;
};

// Works for a T that has these public fields, so a new ability needs them to be built here. The
// reference points at the component on root, and builders use it to set what is particular to one
// ability or to override what was set here, as the frost road does with its sound.
template <class T>
T& AddAbility(Engine::GameObject& root, const Values& values) {
    auto* ability = root.AddComponent<T>();
    ability->Duration = values.duration;
    ability->ReuseTime = values.reuseTime;
    ability->UseTargetPosition = values.useTargetPosition;
    ability->MinEnergyRequired = values.minEnergy;
    ability->Radius = values.radius;
    ability->MaxRange = values.maxRange;
    ability->CanMove = values.canMove;
    ability->EnergyDrain = values.energyDrain;
    ability->ActivationSound = Engine::AudioClip::Load("Audio/Swing1");
    root.AddComponent<Engine::AudioSource>();
    return *ability;
}

// The blast sits on a child object of its own, so a caller can switch it off without touching the
// ability on the root. Callers that need to steer it keep the returned reference's address; it is
// valid as long as that child lives.
Combat::ProgressiveExplosion& AddBlast(Engine::Transform& parent, float radius, float damage, float force) {
    auto* blast = Engine::GameObject::Create("Explosion", &parent)->AddComponent<Combat::ProgressiveExplosion>();
    blast->Radius = radius;
    blast->Damage = damage;
    blast->Force = force;
    return *blast;
}

// Makes a new material on each call, so tinting one result later does not change another.
std::shared_ptr<Engine::Material> Coloured(const glm::vec4& colour) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    material->SetColor("_Color", colour);
    return material;
}

std::shared_ptr<Engine::Template> FrostBombTemplate() {
    return std::make_shared<Engine::Template>("FrostBomb", [](Engine::GameObject& root) {
        auto& bomb = AddAbility<Abilities::AbilityFrostBomb>(
            root, {.duration = 3.0f, .reuseTime = 2.0f, .minEnergy = 0.2f, .radius = 4.0f, .maxRange = 30.0f,
                   .energyDrain = 0.2f, .useTargetPosition = true});
        // The bomb is a physical body that starts above the root and has to fall: with its centre
        // at 6 and a radius of 0.4, its underside begins 5.6 above the root. The visual is 0.8
        // across, twice the collider's radius, so the two must be changed together.
        auto* sphere = Engine::GameObject::Create("Sphere", &root.Transform());
        sphere->Transform().SetLocalPosition({0.0f, 6.0f, 0.0f});
        sphere->AddComponent<Engine::SphereCollider>()->SetRadius(0.4f);
        sphere->AddComponent<Engine::Rigidbody>()->SetMass(5.0f);
        sphere->AddComponent<Abilities::CollisionMonitor>()->layerMask = LandingLayers;
        AddGrayboxVisual(*sphere, Mesh::Sphere(), glm::vec3(0.8f), glm::vec3(0.0f), DeepIce);
        // Both pointers lead to children made in this same run of the builder, so they stay valid
        // only while those children exist.
        bomb.sphere = sphere;
        bomb.explosion = &AddBlast(root.Transform(), 4.0f, 150.0f, 150.0f);
    });
}

std::shared_ptr<Engine::Template> IceArrowsTemplate() {
    return std::make_shared<Engine::Template>("IceArrows", [](Engine::GameObject& root) {
        auto& arrows = AddAbility<Abilities::AbilityIceArrows>(
            root, {.duration = 3.0f, .reuseTime = 2.0f, .minEnergy = 0.2f, .radius = 4.0f, .maxRange = 40.0f,
                   .energyDrain = 0.2f, .useTargetPosition = true});
        for (const char* clip : {"Audio/Strike1", "Audio/Strike2"}) arrows.hitSounds.push_back(Engine::AudioClip::Load(clip));
        // Turned over, so that the rain falls along the holder's down.
        auto* holder = Engine::GameObject::Create("Rain", &root.Transform());
        holder->Transform().SetLocalRotation(Engine::Mathf::Euler(180.0f, 0.0f, 0.0f));
        Engine::ParticleSystem& rain = AddParticles(holder->Transform(), "Arrows", Arrows);
        rain.CollisionSettings().enabled = true;
        // The particles and the monitor below get the same mask, so they agree on which layers
        // count as a landing; changing one alone would have arrows strike things the monitor
        // leaves out, or the reverse.
        rain.CollisionSettings().collidesWith = LandingLayers;
        rain.CollisionSettings().lifetimeLoss = 1.0f;
        rain.CollisionSettings().sendCollisionMessages = true;
        rain.GameObject().AddComponent<Abilities::CollisionMonitor>()->layerMask = LandingLayers;
        // The blast starts switched off, and no pointer to it is stored on the ability here.
        AddBlast(root.Transform(), 4.0f, 120.0f, 120.0f).GameObject().SetActive(false);
    });
}

std::shared_ptr<Engine::Template> FrostOverlayTemplate() {
    return std::make_shared<Engine::Template>("FrostOverlay", [](Engine::GameObject& root) {
        auto* overlay = root.AddComponent<Effects::AddMaterialOnHitEffect>();
        // The argument is in seconds of life for the overlay, separate from the duration of the
        // mine that applies it.
        overlay->SetDeactivationTime(1.0f);
        overlay->SetEffectSettings(root.AddComponent<Engine::EffectSettings>());
        overlay->SetMaterial(Coloured(Ice));
    });
}

std::shared_ptr<Engine::Template> FrozenMineTemplate() {
    return std::make_shared<Engine::Template>("FrozenMine", [](Engine::GameObject& root) {
        auto& mine = AddAbility<Abilities::AbilityFrozenMine>(
            root, {.duration = 5.0f, .reuseTime = 3.0f, .minEnergy = 0.25f, .radius = 5.0f, .maxRange = 30.0f,
                   .energyDrain = 0.25f, .useTargetPosition = true});
        // Static, so the overlay template is made when the first mine is built and later mines
        // share it. A plain local would give each mine a different template object.
        static const auto overlay = FrostOverlayTemplate();
        mine.frozenEffect = IceCrystalTemplate();
        mine.effectPrefab = overlay;
        mine.explosion = &AddBlast(root.Transform(), 5.0f, 50.0f, 80.0f);
        AddParticles(root.Transform(), "Frost", Frost);
    });
}

std::shared_ptr<Engine::Template> FrostTrailTemplate() {
    return std::make_shared<Engine::Template>("FrostTrail", [](Engine::GameObject& root) {
        // Keeps the effect's default deactivation time, where the ice crystal sets its own.
        root.AddComponent<Effects::GameplayEffect>();
        AddGrayboxVisual(root, Mesh::Box(), {0.9f, 0.02f, 0.9f}, glm::vec3(0.0f), Ice);
        AddParticles(root.Transform(), "Frost", Frost);
    });
}

std::shared_ptr<Engine::Template> FrostRoadTemplate() {
    return std::make_shared<Engine::Template>("FrostRoad", [](Engine::GameObject& root) {
        static const auto trail = FrostTrailTemplate();
        // The empty braces leave all numbers at their defaults: the road asks for no minimum
        // energy, drains none through this field, and has zero duration and reuse time.
        auto& road = AddAbility<Abilities::AbilityFrostRoad>(root, {});
        road.effectPrefab = trail;
        // It starts with every run: a sound each time would be noise.
        road.ActivationSound = nullptr;
    });
}

std::shared_ptr<Engine::Template> FrozenSpikesTemplate() {
    return std::make_shared<Engine::Template>("FrozenSpikes", [](Engine::GameObject& root) {
        AddAbility<Abilities::AbilityFrozenSpikes>(root, {.duration = 1.5f, .reuseTime = 20.0f, .radius = 5.0f});
        // Here the blast is on the root itself and not on a child, so switching it off by its
        // object would switch off the ability as well. Its radius repeats the ability's 5.
        auto* blast = root.AddComponent<Combat::ProgressiveExplosion>();
        blast->Radius = 5.0f;
        blast->Damage = 300.0f;
        blast->Force = 250.0f;
        // Six spikes at 60 degree steps close the ring: spike 2 is turned by 120, spike 5 by 300.
        // Each box is 1.6 long and shifted up by half of that, 0.8, so its foot stays at the
        // holder's origin and the 30 degree tilt pivots there. The tip ends about 1.39 high and
        // 0.8 out from the centre.
        for (int spike = 0; spike < 6; ++spike) {
            auto* holder = Engine::GameObject::Create("Spike" + std::to_string(spike), &root.Transform());
            holder->Transform().SetLocalRotation(Engine::Mathf::Euler(30.0f, 60.0f * static_cast<float>(spike), 0.0f));
            AddGrayboxVisual(*holder, Mesh::Box(), {0.25f, 1.6f, 0.25f}, {0.0f, 0.8f, 0.0f}, Ice);
        }
    });
}
}  // namespace

// Calling this twice on one character would keep the single energy pool, because of the check, but
// add a second ability manager.
void FitPlayerAbilities(Engine::GameObject& root) {
    if (!root.GetComponent<EnergyScript>()) root.AddComponent<EnergyScript>();
    static const std::shared_ptr<Engine::Template> passives[] = {FrostRoadTemplate(), FrozenSpikesTemplate()};
    static const std::shared_ptr<Engine::Template> actives[] = {FrostBombTemplate(), IceArrowsTemplate(),
                                                                FrozenMineTemplate()};
    auto* manager = root.AddComponent<Abilities::AbilityManager>();
    // The lists copy shared pointers, not templates, so characters fitted later refer to the same
    // template objects.
    manager->passiveAbilitiesPrefabs.assign(std::begin(passives), std::end(passives));
    manager->activeAbilitiesPrefabs.assign(std::begin(actives), std::end(actives));
}

// The pool takes the ice block back a little after the enemy died in it.
const std::shared_ptr<Engine::Template>& IceCrystalTemplate() {
    static constexpr float IceDuration = 4.0f;
    static const auto crystal = std::make_shared<Engine::Template>("IceCrystal", [](Engine::GameObject& root) {
        // The effect must outlast the ice: 4 + 0.5 gives 4.5 seconds. Deriving it from IceDuration
        // keeps that margin when the freeze time changes.
        root.AddComponent<Effects::GameplayEffect>()->SetDeactivationTime(IceDuration + 0.5f);
        auto* ice = root.AddComponent<Abilities::IceCrystalAbilityEffect>();
        ice->duration = IceDuration;
        auto* block = Engine::GameObject::Create("Crystal", &root.Transform());
        AddGrayboxVisual(*block, Mesh::Box(), {1.0f, 2.1f, 1.0f}, {0.0f, 1.05f, 0.0f}, Ice);
        // The block begins hidden and is handed to the effect below, which holds the only direct
        // pointer to it set here. Its centre at 1.05 is half its 2.1 height, so it stands on the
        // root's origin.
        block->SetActive(false);
        ice->crystal = block;
    });
    // The static lives until the program ends, so callers may keep the reference.
    return crystal;
}

const std::shared_ptr<Engine::Template>& LightningStormTemplate() {
    static const auto storm = std::make_shared<Engine::Template>("LightningStorm", [](Engine::GameObject& root) {
        auto& ability = AddAbility<Abilities::LightningStormAbility>(
            root, {.minEnergy = 0.05f, .radius = 6.0f, .energyDrain = 0.1f, .canMove = false});
        // The character's first magic animation, whose event lets the storm loose.
        ability.m_AnimParam = 1;
        // A trigger reports what overlaps it without pushing bodies away, so the storm does not
        // shove its own character or the people around it.
        root.AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
        auto* effect = Engine::GameObject::Create("Effect", &root.Transform());
        // The sphere is 12 across, twice the ability's radius of 6, so the visible storm matches
        // its reach. The sparks hang under this object and are switched on and off with it.
        AddGrayboxVisual(*effect, Mesh::Sphere(), glm::vec3(12.0f), glm::vec3(0.0f, 1.0f, 0.0f), Lightning);
        AddParticles(effect->Transform(), "Sparks", Sparks);
        ability.effect = effect;
    });
    return storm;
}

const std::shared_ptr<Engine::Template>& ShockWaveTemplate() {
    static const auto wave = std::make_shared<Engine::Template>("ShockWave", [](Engine::GameObject& root) {
        AddAbility<Abilities::AbilityShockWave>(root, {.duration = 1.5f, .reuseTime = 1.0f, .radius = 6.0f});
        // Ability, blast and disc share one reach: radius 6 twice, then a disc 12 wide. The disc
        // is 0.1 high with its centre at 0.05, so it lies on the ground instead of sinking halfway
        // in.
        AddBlast(root.Transform(), 6.0f, 200.0f, 300.0f);
        auto* effect = Engine::GameObject::Create("Effect", &root.Transform());
        AddGrayboxVisual(*effect, Mesh::Cylinder(), {12.0f, 0.1f, 12.0f}, {0.0f, 0.05f, 0.0f}, Lightning);
    });
    return wave;
}

const std::shared_ptr<Engine::Template>& AbsorbShieldTemplate() {
    static const auto shield = std::make_shared<Engine::Template>("AbsorbShield", [](Engine::GameObject& root) {
        // Only the radius is set, so the shield has no duration, reuse time or energy cost from
        // these numbers, and its character may keep moving.
        AddAbility<Abilities::AbilityAbsorbShield>(root, {.radius = 4.0f});
        auto* effect = Engine::GameObject::Create("Effect", &root.Transform());
        AddGrayboxVisual(*effect, Mesh::Sphere(), glm::vec3(2.0f), glm::vec3(0.0f), Lightning);
    });
    return shield;
}

}  // namespace App::Content
