/*
 * Builds graybox effects in code: particles on living humanoids, the skeletons and fires they
 * leave behind, and the scene's markers. FitHumanElements hangs fire, acid and shock effects on
 * the chest bone, passes them to one HumanFireManager, and gives the SkeletonEmitter the shared
 * mapping. That mapping holds templates rather than finished skeletons, so their builders run only
 * when a template is built. The particle systems made here all go through AddParticles, which
 * turns a ParticleLook into settings. The humanoid must already have its Animator, AudioSource and
 * "Body" child when FitHumanElements runs, because it looks them up at once and does not return to
 * them.
 */
#include "game/templates/EffectTemplates.h"

#include <string>

#include "ai/Poolable.h"
#include "ai/Resetor.h"
#include "combat/elements/HumanFireManager.h"
#include "combat/elements/MeshSurfaceEffect.h"
#include "combat/elements/RedSkeletonEffect.h"
#include "combat/elements/Skeleton.h"
#include "combat/elements/SkeletonEmitter.h"
#include "combat/elements/SkeletonMappingScriptableObject.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/effects/GameplayEffect.h"
#include "foundation/effects/ParticlesGroup.h"
#include "game/templates/Graybox.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/animation/HumanoidSkeleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/PrimitiveMeshes.h"

namespace App::Content {

namespace {
using Bone = Engine::HumanBodyBones;

// The three body looks do not play on awake: they sit on a living body from the start and must
// wait until an element takes hold. Rate times lifetime gives the particles alive at once, here 40
// x 0.6 = 24, and speed times lifetime the reach, 1.5 x 0.6 = 0.9.
constexpr ParticleLook BodyFlames{{1.0f, 0.45f, 0.1f, 0.85f}, 0.35f, 0.6f, 1.5f, 40.0f, 20.0f, false};
constexpr ParticleLook BodyAcid{{0.35f, 0.95f, 0.2f, 0.85f}, 0.3f, 0.6f, 1.0f, 35.0f, 25.0f, false};
// Short life and a wide cone make these crackle round the body instead of rising: 3.0 x 0.25 gives
// a reach of 0.75, up to 80 degrees off the axis.
constexpr ParticleLook BodySparks{{0.6f, 0.8f, 1.0f, 1.0f}, 0.08f, 0.25f, 3.0f, 60.0f, 80.0f, false};
// From here on the looks play on awake, since the object that carries them appears only when the
// effect is wanted.
constexpr ParticleLook SkeletonFlames{{1.0f, 0.4f, 0.05f, 0.8f}, 0.5f, 0.8f, 1.2f, 30.0f, 20.0f, true};
constexpr ParticleLook SkeletonSparks{{1.0f, 0.8f, 0.3f, 1.0f}, 0.15f, 1.0f, 2.0f, 15.0f, 40.0f, true};
constexpr ParticleLook GreenFlames{{0.3f, 1.0f, 0.25f, 0.8f}, 0.45f, 0.8f, 1.0f, 30.0f, 20.0f, true};
constexpr ParticleLook MarkerGlow{{1.0f, 1.0f, 1.0f, 0.8f}, 0.3f, 1.0f, 1.5f, 12.0f, 5.0f, true};

constexpr glm::vec4 BoneWhite{0.9f, 0.88f, 0.8f, 1.0f};
constexpr glm::vec4 CharredBone{0.25f, 0.2f, 0.18f, 1.0f};
constexpr glm::vec4 GreenBone{0.55f, 0.85f, 0.45f, 1.0f};
constexpr glm::vec4 ElectrifiedBone{0.7f, 0.8f, 1.0f, 1.0f};
// Bones are drawn a third as thick as the body round them.
constexpr float SkeletonGirth = 0.35f;
// A skeleton lies where its body fell for a while, then goes back to the effect pool for the next death; the fire
// on it dies down and goes back before it, so that it never parks with the skeleton.
constexpr float SkeletonLifetime = 30.0f;
constexpr float SkeletonFireLifetime = 12.0f;

// Looks the bone up through the root's Animator, and falls back to the root's own transform when
// there is no Animator or it has no such bone. Callers therefore get a usable parent in either
// case, though effects then sit at the root instead of on the bone.
Engine::Transform& BoneOr(Engine::GameObject& root, Bone bone) {
    const auto* animator = root.GetComponent<Engine::Animator>();
    Engine::Transform* found = animator ? animator->GetBoneTransform(bone) : nullptr;
    return found ? *found : root.Transform();
}

// One effect kind on a body: the surface effect over the body's mesh and the particles that show it.
struct BodyEffect {
    // Both pointers are borrowed: the components belong to the effect object under the chest, and
    // this struct only carries them to the HumanFireManager's setters.
    Combat::MeshSurfaceEffect* surface;
    Particles::ParticlesGroup* particles;
};

BodyEffect AddBodyEffect(Engine::Transform& chest, const char* name, const ParticleLook& look) {
    auto* effect = Engine::GameObject::Create(name, &chest);
    AddParticles(effect->Transform(), "Particles", look);
    return {effect->AddComponent<Combat::MeshSurfaceEffect>(), effect->AddComponent<Particles::ParticlesGroup>()};
}

// The builder keeps a reference to the look, not a copy, so pass only a look that outlives the
// template, such as the constants above. A temporary would dangle by the time the template is
// built.
std::shared_ptr<Engine::Template> FireTemplate(const char* name, const ParticleLook& flames) {
    return std::make_shared<Engine::Template>(name, [&flames](Engine::GameObject& root) {
        AddParticles(root.Transform(), "Flames", flames);
        root.AddComponent<AI::Poolable>()->UpdatePushTime(SkeletonFireLifetime);
    });
}

// A skeleton is the humanoid's bone rig without a controller: the emitter copies the dead body's pose onto it.
void BuildSkeletonBody(Engine::GameObject& root, const glm::vec4& colour) {
    auto avatar = Engine::Avatar::Load("Animation/HumanoidAvatar");
    // Without the avatar the root stays bare, with no Skeleton and no Poolable.
    // BuildBurnedSkeleton still carries on after this return, which is why it has to cope with a
    // lacking chest bone and "Body".
    if (!avatar) return;
    Engine::HumanoidSkeleton::Build(root, *avatar);
    // The Animator needs its avatar before BoneOr asks it for the chest below; otherwise the
    // fire's parent would be the root.
    root.AddComponent<Engine::Animator>()->SetAvatar(avatar);
    AddSegmentedBody(root, colour, SkeletonGirth);
    root.AddComponent<Combat::Skeleton>()->SetFireParent(&BoneOr(root, Bone::Chest));
    root.AddComponent<AI::Poolable>()->UpdatePushTime(SkeletonLifetime);
}

// The colour is captured by value, so it stays valid however late the template is built.
std::shared_ptr<Engine::Template> SkeletonTemplate(const char* name, const glm::vec4& colour) {
    return std::make_shared<Engine::Template>(name,
                                              [colour](Engine::GameObject& root) { BuildSkeletonBody(root, colour); });
}

// The burned skeleton glows and smokes while its flames die down.
void BuildBurnedSkeleton(Engine::GameObject& root) {
    BuildSkeletonBody(root, CharredBone);
    auto* effect = Engine::GameObject::Create("Embers", &BoneOr(root, Bone::Chest));
    Engine::ParticleSystem& flames = AddParticles(effect->Transform(), "Flames", SkeletonFlames);
    Engine::ParticleSystem& sparks = AddParticles(effect->Transform(), "Sparks", SkeletonSparks);
    auto* audio = effect->AddComponent<Engine::AudioSource>();
    // The sound stays silent when the skeleton appears and is handed to the RedSkeletonEffect
    // below.
    audio->SetPlayOnAwake(false);
    auto* glow = effect->AddComponent<Combat::RedSkeletonEffect>();
    glow->SetMeshUpdater(effect->AddComponent<Combat::MeshSurfaceEffect>());
    // This lookup has to follow BuildSkeletonBody, which puts the body on the root; a null mesh is
    // passed on when no "Body" child is found.
    Engine::Transform* body = root.Transform().Find("Body");
    glow->SetEffectMesh(body ? &body->GameObject() : nullptr);
    glow->SetFire(&flames, &sparks);
    glow->SetAudio(audio);
}

// Fills in four skeletons but only two fires, an ordinary one and a green one. The loop then adds
// one item per bone in enum order; glm's quaternion takes w first, so (1, 0, 0, 0) is the identity
// rotation.
std::shared_ptr<Combat::SkeletonMappingScriptableObject> MakeSkeletonMapping() {
    auto mapping = std::make_shared<Combat::SkeletonMappingScriptableObject>();
    mapping->skeletonPrefab = SkeletonTemplate("Skeleton", BoneWhite);
    mapping->burnedSkeletonPrefab = std::make_shared<Engine::Template>("BurnedSkeleton", BuildBurnedSkeleton);
    mapping->greenSkeletonPrefab = SkeletonTemplate("GreenSkeleton", GreenBone);
    mapping->electrifiedSkeletonPrefab = SkeletonTemplate("ElectrifiedSkeleton", ElectrifiedBone);
    mapping->skeletonFirePrefab = FireTemplate("SkeletonFire", SkeletonFlames);
    mapping->greenSkeletonFirePrefab = FireTemplate("GreenSkeletonFire", GreenFlames);
    // Both rigs come from one avatar, so every bone keeps its rotation as it is.
    for (int bone = 0; bone < Engine::HumanBodyBoneCount; ++bone)
        mapping->items.push_back({static_cast<Bone>(bone), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
    return mapping;
}

// Callers pass the colour as a temporary, so the builder must hold its own copy.
std::shared_ptr<Engine::Template> MarkerTemplate(const char* name, const glm::vec4& colour) {
    return std::make_shared<Engine::Template>(name, [colour](Engine::GameObject& root) {
        ParticleLook glow = MarkerGlow;
        // Replaces the alpha too: the markers pass 1.0, so the 0.8 in MarkerGlow does not survive.
        glow.colour = colour;
        AddParticles(root.Transform(), "Glow", glow);
        // The box floats above the glow: particles climb about 1.5 x 1.0 = 1.5 from the root,
        // while the box hangs at 2.2.
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.3f, 0.3f, 0.3f}, {0.0f, 2.2f, 0.0f}, colour);
        root.AddComponent<Effects::GameplayEffect>();
    });
}
}  // namespace

Engine::ParticleSystem& AddParticles(Engine::Transform& parent, const char* name, const ParticleLook& look) {
    auto* object = Engine::GameObject::Create(name, &parent);
    // Turns the system's forward axis, +z, to the parent's +y, so the cone opens upwards. A caller
    // that sets its own rotation on the returned object replaces this one.
    object->Transform().SetLocalRotation(Engine::Mathf::Euler(-90.0f, 0.0f, 0.0f));
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    particles->Main().playOnAwake = look.playOnAwake;
    particles->Main().startLifetime = look.lifetime;
    particles->Main().startSpeed = look.speed;
    particles->Main().startSize = look.size;
    particles->Main().startColor = look.colour;
    // Particles already emitted stay where they are in the world, so a moving body trails its
    // flames instead of carrying them along rigidly.
    particles->Main().simulationSpace = Engine::ParticleSimulationSpace::World;
    particles->Emission().rateOverTime = look.rate;
    particles->Shape().angle = look.spread;
    return *particles;
}

const std::shared_ptr<Combat::SkeletonMappingScriptableObject>& SkeletonMapping() {
    // Built on the first call and kept for the rest of the program, so humanoids share one set of
    // templates.
    static const auto mapping = MakeSkeletonMapping();
    return mapping;
}

void FitHumanElements(Engine::GameObject& root) {
    Engine::Transform& chest = BoneOr(root, Bone::Chest);
    const BodyEffect fire = AddBodyEffect(chest, "BodyFire", BodyFlames);
    const BodyEffect acid = AddBodyEffect(chest, "BodyAcid", BodyAcid);
    const BodyEffect shock = AddBodyEffect(chest, "BodyShock", BodySparks);
    auto* elements = root.AddComponent<Combat::HumanFireManager>();
    elements->SetFireEffects(fire.surface, fire.particles);
    elements->SetAcidEffects(acid.surface, acid.particles);
    elements->SetElectricEffects(shock.surface, shock.particles);
    elements->SetAudioSource(root.GetComponent<Engine::AudioSource>());
    // Skipped when the humanoid has no "Body" child, leaving the manager without a mesh from here.
    if (Engine::Transform* body = root.Transform().Find("Body")) elements->SetMesh(&body->GameObject());
    auto* emitter = root.AddComponent<Combat::SkeletonEmitter>();
    emitter->SetMapping(SkeletonMapping());
    emitter->SetFireParent(&chest);
    root.AddComponent<AI::Resetor>();
}

// Each call creates another "Effects" object, so call it once per scene.
void BuildEffectServices() {
    auto* effects = Engine::GameObject::Create("Effects");
    auto* manager = effects->AddComponent<Effects::EffectsManager>();
    manager->SetObjectiveEffectPrefab(MarkerTemplate("ObjectiveMarker", {1.0f, 0.85f, 0.1f, 1.0f}));
    manager->SetArrowEffectPrefab(MarkerTemplate("VehicleArrow", {0.2f, 0.9f, 0.3f, 1.0f}));
    manager->SetNpcMarkEffectPrefab(MarkerTemplate("PersonMarker", {0.95f, 0.2f, 0.2f, 1.0f}));
}

}  // namespace App::Content
