/*
 * Builds a complete humanoid on a root object in code. AssembleHumanoid creates the skeleton from
 * the avatar, hangs the ragdoll on its bones, and then adds the body, animator, voice, locomotion,
 * health and fight components. The ragdoll comes from one table that AddRagdoll walks twice, first
 * for the bodies and then for the joints between them. Fight definitions, fight sounds and
 * footstep clips are loaded on first use and shared by the humanoids built later. PutBodyOnLayer
 * reaches only objects that exist when it is called, so it belongs after the last part has been
 * added.
 */
#include "player/HumanoidAssembly.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "combat/AdvancedFightController.h"
#include "combat/HitHandler.h"
#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/FightSoundsScriptableObject.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/health/Health.h"
#include "foundation/physics/AttackZone.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/HumanoidSkeleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/CharacterControl.h"
#include "player/RagdollHelper.h"
#include "player/RagdollInteractor.h"
#include "player/RigidbodyHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Player {

namespace {
constexpr float BodyMass = 70.0f;

using Bone = Engine::HumanBodyBones;

enum class PartShape { Box, Sphere, Capsule };

// One ragdoll body on a bone: its shape (sizes in metres, along the bone's own axes), its mass and the bone
// whose body it hangs from.
struct RagdollPartSpec {
    Bone bone;
    PartShape shape;
    glm::vec3 size;  // box: extents; sphere: x = radius; capsule: x = radius, y = height
    glm::vec3 center;
    // 0 lays the capsule along x, as for the arms, whose centres are offset in x; 1 lays it along
    // y, as for the legs. Only capsules read it, so its value in the box and sphere rows has no
    // effect.
    int capsuleAxis;
    float mass;
    // The bone whose body the joint connects to; None marks the part that starts the chain and
    // gets no joint of its own.
    Bone parent;
};

// The enum's end marker serves as "no parent", since no part in the table sits on it.
constexpr Bone None = Bone::LastBone;
// The masses add up to 62: 31 for hips, chest and head, 9 for the arms and 22 for the legs. They
// are separate from BodyMass, which goes to the root's own body. Left and right arms mirror each
// other through the sign of the centre's x. A new row needs a parent that has a row too, because
// the joint takes its connected body from there.
const RagdollPartSpec ragdollParts[] = {
    {Bone::Hips, PartShape::Box, {0.32f, 0.22f, 0.22f}, {0.0f, 0.05f, 0.0f}, 1, 12.0f, None},
    {Bone::Chest, PartShape::Box, {0.34f, 0.3f, 0.22f}, {0.0f, 0.1f, 0.0f}, 1, 14.0f, Bone::Hips},
    {Bone::Head, PartShape::Sphere, {0.11f, 0.0f, 0.0f}, {0.0f, 0.08f, 0.0f}, 1, 5.0f, Bone::Chest},
    {Bone::LeftUpperArm, PartShape::Capsule, {0.05f, 0.3f, 0.0f}, {-0.14f, 0.0f, 0.0f}, 0, 2.5f, Bone::Chest},
    {Bone::LeftLowerArm, PartShape::Capsule, {0.045f, 0.3f, 0.0f}, {-0.14f, 0.0f, 0.0f}, 0, 2.0f, Bone::LeftUpperArm},
    {Bone::RightUpperArm, PartShape::Capsule, {0.05f, 0.3f, 0.0f}, {0.14f, 0.0f, 0.0f}, 0, 2.5f, Bone::Chest},
    {Bone::RightLowerArm, PartShape::Capsule, {0.045f, 0.3f, 0.0f}, {0.14f, 0.0f, 0.0f}, 0, 2.0f, Bone::RightUpperArm},
    {Bone::LeftUpperLeg, PartShape::Capsule, {0.075f, 0.45f, 0.0f}, {0.0f, -0.21f, 0.0f}, 1, 7.5f, Bone::Hips},
    {Bone::LeftLowerLeg, PartShape::Capsule, {0.06f, 0.45f, 0.0f}, {0.0f, -0.21f, 0.0f}, 1, 3.5f, Bone::LeftUpperLeg},
    {Bone::RightUpperLeg, PartShape::Capsule, {0.075f, 0.45f, 0.0f}, {0.0f, -0.21f, 0.0f}, 1, 7.5f, Bone::Hips},
    {Bone::RightLowerLeg, PartShape::Capsule, {0.06f, 0.45f, 0.0f}, {0.0f, -0.21f, 0.0f}, 1, 3.5f, Bone::RightUpperLeg},
};

Engine::Transform* BoneTransform(Engine::GameObject& root, const Engine::Avatar& avatar, Bone bone) {
    // The avatar stores a path for each bone it describes, and the path is looked up beneath the
    // root. A bone the avatar does not describe gives null, which both passes of AddRagdoll treat
    // as a part to leave out.
    const auto& description = avatar.GetBone(bone);
    return description ? root.Transform().Find(description->path) : nullptr;
}

// Kinematic bodies with their colliders off until the ragdoll frees them; the hips keep a trigger box.
void AddRagdoll(Engine::GameObject& root, const Engine::Avatar& avatar) {
    for (const auto& spec : ragdollParts) {
        Engine::Transform* bone = BoneTransform(root, avatar, spec.bone);
        if (!bone) continue;
        Engine::GameObject& part = bone->GameObject();
        part.SetTag(Tags::RagdollPart);
        Engine::Collider* collider = nullptr;
        switch (spec.shape) {
            case PartShape::Box: {
                auto* box = part.AddComponent<Engine::BoxCollider>();
                box->SetSize(spec.size);
                box->SetCenter(spec.center);
                collider = box;
                break;
            }
            case PartShape::Sphere: {
                auto* sphere = part.AddComponent<Engine::SphereCollider>();
                sphere->SetRadius(spec.size.x);
                sphere->SetCenter(spec.center);
                collider = sphere;
                break;
            }
            case PartShape::Capsule: {
                auto* capsule = part.AddComponent<Engine::CapsuleCollider>();
                capsule->SetRadius(spec.size.x);
                capsule->SetHeight(spec.size.y);
                capsule->SetCenter(spec.center);
                capsule->SetDirection(spec.capsuleAxis);
                collider = capsule;
                break;
            }
        }
        // Only the hips' collider starts enabled, and as a trigger it reports contacts without
        // pushing anything. The other colliders would otherwise press against the character's own
        // capsule while the animation moves the limbs.
        collider->SetEnabled(spec.bone == Bone::Hips);
        if (spec.bone == Bone::Hips) collider->SetIsTrigger(true);
        auto* body = part.AddComponent<Engine::Rigidbody>();
        body->SetMass(spec.mass);
        // A kinematic body follows its animated bone; a simulated one would fall away from the
        // pose at once.
        body->SetIsKinematic(true);
    }
    // Joints need a second pass because each connects to the body on its parent bone, which must
    // exist by then. With two passes the order of the table's rows does not matter.
    for (const auto& spec : ragdollParts) {
        if (spec.parent == None) continue;
        Engine::Transform* bone = BoneTransform(root, avatar, spec.bone);
        Engine::Transform* parent = BoneTransform(root, avatar, spec.parent);
        // When either end is missing the part keeps its body and simply stays without a joint.
        if (!bone || !parent) continue;
        auto* joint = bone->GameObject().AddComponent<Engine::CharacterJoint>();
        joint->SetConnectedBody(parent->GetComponent<Engine::Rigidbody>());
    }
}

// The moves every humanoid fights with; the fight definitions asset is shared by all of them.
const std::vector<std::string> fightMoveTids{"Jab", "Cross", "Hook", "Uppercut", "FrontKick", "SideKick",
                                             "RoundhouseKick", "ComboPunch"};

std::shared_ptr<Combat::FightMovementDefinitions> SharedFightDefinitions() {
    // The static is initialised once, on the first call, so the result of that load, whatever it
    // was, serves every later humanoid.
    static std::shared_ptr<Combat::FightMovementDefinitions> definitions = Combat::FightMovementDefinitions::Load();
    return definitions;
}

std::vector<std::shared_ptr<Engine::AudioClip>> LoadClips(std::initializer_list<const char*> paths) {
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    // A clip that fails to load is skipped, so the list holds no null entries but can be shorter
    // than the paths given, or empty.
    for (const char* path : paths)
        if (auto clip = Engine::AudioClip::Load(path)) clips.push_back(std::move(clip));
    return clips;
}

std::shared_ptr<Combat::FightSoundsScriptableObject> SharedFightSounds() {
    // The two lists fill the struct by position, strikes first and swings second, so reordering
    // its members would swap the sounds without an error.
    static const auto sounds = std::make_shared<Combat::FightSoundsScriptableObject>(Combat::FightSoundsScriptableObject{
        LoadClips({"Audio/Strike1", "Audio/Strike2"}), LoadClips({"Audio/Swing1", "Audio/Swing2"})});
    return sounds;
}

const std::vector<std::shared_ptr<Engine::AudioClip>>& FootstepClips() {
    static const auto clips = LoadClips({"Audio/Footstep1", "Audio/Footstep2", "Audio/Footstep3", "Audio/Footstep4"});
    return clips;
}

// Distance a running character covers between two footfalls, in the locomotion's step-cycle units.
constexpr float FootstepInterval = 0.35f;

// A trigger in front of the chest that keeps the nearest living target in reach.
void AddAttackZone(Engine::GameObject& root) {
    auto* zoneObject = Engine::GameObject::Create("AttackZone", &root.Transform());
    // With a radius of 0.6 around a centre 0.7 ahead, the zone reaches from 0.1 to 1.3 in front of
    // the root at a height of 1.
    zoneObject->Transform().SetLocalPosition({0.0f, 1.0f, 0.7f});
    auto* trigger = zoneObject->AddComponent<Engine::SphereCollider>();
    trigger->SetRadius(0.6f);
    trigger->SetIsTrigger(true);
    zoneObject->AddComponent<AttackZone>();
}

}  // namespace

void AssembleHumanoid(Engine::GameObject& root) {
    auto avatar = Engine::Avatar::Load("Animation/HumanoidAvatar");
    if (avatar) {
        // The skeleton has to come first: AddRagdoll finds the bones by path beneath the root and
        // skips those it cannot find. Without an avatar both steps are left out, and the rest of
        // the assembly still goes on.
        Engine::HumanoidSkeleton::Build(root, *avatar);
        AddRagdoll(root, *avatar);
    }

    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(BodyMass);
    auto* capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule->SetHeight(HumanoidBodyHeight);
    capsule->SetRadius(HumanoidBodyRadius);
    // The centre sits at half the height, 0.9 for a body of 1.8, which puts the capsule's lower
    // end at the root's origin, where the feet stand.
    capsule->SetCenter({0.0f, HumanoidBodyHeight / 2.0f, 0.0f});

    auto* animator = root.AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::Load("Animation/Humanoid"));
    animator->SetAvatar(avatar);
    animator->SetApplyRootMotion(true);

    // Heard from where the character stands.
    auto* voice = root.AddComponent<Engine::AudioSource>();
    voice->SetPlayOnAwake(false);
    voice->SetSpatialBlend(1.0f);
    voice->SetMaxDistance(40.0f);
    root.AddComponent<Definition::PlayerAnimatorHandler>();
    root.AddComponent<EnergyScript>();
    root.AddComponent<Health>();
    auto* locomotion = root.AddComponent<CharacterControl>();
    locomotion->footsSoundActive = true;
    locomotion->m_StepInterval = FootstepInterval;
    locomotion->m_FootstepSounds = FootstepClips();
    root.AddComponent<RigidbodyHelper>();
    root.AddComponent<RagdollHelper>();
    root.AddComponent<HitHandler>();
    root.AddComponent<RagdollInteractor>();
    AddAttackZone(root);
    auto* fight = root.AddComponent<AdvancedFightController>();
    // The definitions and the sounds are one object for all fighters, so a change made to them
    // through one humanoid shows in the others.
    fight->movementDefinitions = SharedFightDefinitions();
    fight->movementTids = fightMoveTids;
    fight->fightSounds = SharedFightSounds();
}

void PutBodyOnLayer(Engine::GameObject& root, int layer) {
    // Inactive children are included, so parts that are switched off for now change layer as well.
    // Only parts on Default are moved: one that was given a layer of its own keeps it, and a
    // second call with another layer does not move what the first one already placed.
    for (Engine::Transform* part : root.GetComponentsInChildren<Engine::Transform>(true))
        if (part->GameObject().Layer() == Layers::Default) part->GameObject().SetLayer(layer);
}

}  // namespace App::Player
