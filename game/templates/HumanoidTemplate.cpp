#include "game/templates/HumanoidTemplate.h"

#include <memory>

#include "foundation/culling/hideDistance.h"
#include "game/templates/EffectTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/SegmentedBodyBuilder.h"
#include "platform/rendering/Shader.h"
#include "player/HumanoidAssembly.h"

namespace App::Content {

namespace {

using Bone = Engine::HumanBodyBones;

constexpr glm::vec4 CharacterColour{0.85f, 0.35f, 0.2f, 1.0f};

// Shades over the character's colour, so that limbs read against the torso they cross.
constexpr glm::vec4 Torso{1.0f};
constexpr glm::vec4 Arm{0.85f, 0.85f, 0.85f, 1.0f};
constexpr glm::vec4 Leg{0.55f, 0.55f, 0.6f, 1.0f};
constexpr glm::vec4 Extremity{0.4f, 0.4f, 0.4f, 1.0f};

// A box part in the bone's frame.
struct BoxPart {
    Bone bone;
    glm::vec3 centre;
    glm::vec3 size;
    glm::vec4 shade;
};

// A limb from its bone to the next bone of the chain, as thick as given.
struct LimbPart {
    Bone bone;
    Bone end;
    float thickness;
    glm::vec4 shade;
};

const BoxPart boxParts[] = {
    {Bone::Hips, {0.0f, 0.03f, 0.0f}, {0.32f, 0.2f, 0.2f}, Leg},
    {Bone::Spine, {0.0f, 0.075f, 0.0f}, {0.3f, 0.17f, 0.18f}, Torso},
    {Bone::Chest, {0.0f, 0.075f, 0.0f}, {0.34f, 0.17f, 0.2f}, Torso},
    {Bone::UpperChest, {0.0f, 0.05f, 0.0f}, {0.4f, 0.14f, 0.21f}, Torso},
    {Bone::Head, {0.0f, 0.1f, 0.01f}, {0.2f, 0.21f, 0.22f}, Torso},
    {Bone::LeftHand, {-0.07f, 0.0f, 0.0f}, {0.15f, 0.05f, 0.09f}, Extremity},
    {Bone::RightHand, {0.07f, 0.0f, 0.0f}, {0.15f, 0.05f, 0.09f}, Extremity},
    {Bone::LeftFoot, {0.0f, -0.055f, 0.05f}, {0.11f, 0.11f, 0.26f}, Extremity},
    {Bone::RightFoot, {0.0f, -0.055f, 0.05f}, {0.11f, 0.11f, 0.26f}, Extremity},
};

const LimbPart limbParts[] = {
    {Bone::Neck, Bone::Head, 0.09f, Arm},
    {Bone::LeftUpperArm, Bone::LeftLowerArm, 0.1f, Arm},
    {Bone::LeftLowerArm, Bone::LeftHand, 0.08f, Arm},
    {Bone::RightUpperArm, Bone::RightLowerArm, 0.1f, Arm},
    {Bone::RightLowerArm, Bone::RightHand, 0.08f, Arm},
    {Bone::LeftUpperLeg, Bone::LeftLowerLeg, 0.15f, Leg},
    {Bone::LeftLowerLeg, Bone::LeftFoot, 0.12f, Leg},
    {Bone::RightUpperLeg, Bone::RightLowerLeg, 0.15f, Leg},
    {Bone::RightLowerLeg, Bone::RightFoot, 0.12f, Leg},
};

}  // namespace

// The city's humanoids are drawn as a graybox body of boxes on the skeleton's bones, so that they show
// whatever pose the animator or the ragdoll gives the bones.
void AddSegmentedBody(Engine::GameObject& root, const glm::vec4& colour, float girth) {
    const auto* animator = root.GetComponent<Engine::Animator>();
    Engine::Transform* hips = animator ? animator->GetBoneTransform(Bone::Hips) : nullptr;
    if (!hips) return;
    auto* body = Engine::GameObject::Create("Body", &root.Transform());
    Engine::SegmentedBodyBuilder builder(body->Transform());
    for (const BoxPart& part : boxParts)
        if (Engine::Transform* bone = animator->GetBoneTransform(part.bone))
            builder.AddBox(*bone, part.centre, part.size * glm::vec3(girth, 1.0f, girth), part.shade);
    for (const LimbPart& part : limbParts) {
        Engine::Transform* bone = animator->GetBoneTransform(part.bone);
        const Engine::Transform* end = animator->GetBoneTransform(part.end);
        if (bone && end) builder.AddLimb(*bone, end->LocalPosition(), part.thickness * girth, part.shade);
    }
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    material->SetColor("_Color", colour);
    builder.Attach(std::move(material), *hips);
}

void BuildHumanoid(Engine::GameObject& root, const glm::vec4& colour) {
    Player::AssembleHumanoid(root);
    AddSegmentedBody(root, colour, 1.0f);
    FitHumanElements(root);
    // Last: the hider collects the whole body when it is created. A character kept under a pool is switched
    // off beyond the saved quality's distance from the player; one standing at the scene's top level never is.
    root.AddComponent<hideDistance>();
}

const Engine::Template& HumanoidTemplate() {
    static const Engine::Template humanoid("Humanoid",
                                           [](Engine::GameObject& root) { BuildHumanoid(root, CharacterColour); });
    return humanoid;
}

}  // namespace App::Content
