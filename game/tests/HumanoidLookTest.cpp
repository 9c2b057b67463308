/*
 * Checks that the humanoid template's skinned body fits its skeleton: each main bone carries
 * vertices close to it, and turning a bone takes its vertices along. The fixture spawns one
 * humanoid and keeps its animator and skinned renderer, which the tests share. PartOf skins the
 * mesh from the bones' transforms anew on each call, so a test can turn a bone and ask again
 * without stepping the world.
 */
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshSkinning.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

using Bone = Engine::HumanBodyBones;

class HumanoidLookTest : public Engine::EngineTest {
protected:
    HumanoidLookTest() {
        Tags::DeclareAll();
        // Spawned away from the origin, so world and local positions differ: a vertex left in the
        // body's own space would miss its bone by about 3.6 m, far over the 0.5 m allowed below.
        humanoid = Engine::Instantiate(Content::HumanoidTemplate(), {3.0f, 0.0f, -2.0f});
        animator = humanoid->GetComponent<Engine::Animator>();
        body = humanoid->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    }

    // The posed vertices carried by the bone, in the world.
    std::vector<glm::vec3> PartOf(Bone bone) const {
        const std::vector<Engine::Transform*> bones = body->Bones();
        const Engine::Mesh& mesh = *body->SharedMesh();
        const std::vector<glm::mat4> skin = body->SkinMatrices();
        const std::vector<glm::vec3> posed =
            Engine::MeshSkinning::SkinnedVertices(mesh, skin, body->Transform().LocalToWorldMatrix());
        std::vector<glm::vec3> part;
        for (int i = 0; i < mesh.VertexCount(); ++i) {
            const auto& weight = mesh.BoneWeights()[i];
            // A vertex counts for a bone when its first weight is exactly 1. One blended between
            // two bones, say 0.5 and 0.5, belongs to no part, since its place would depend on
            // both.
            if (weight.weight[0] == 1.0f && bones[weight.boneIndex[0]] == animator->GetBoneTransform(bone))
                part.push_back(posed[i]);
        }
        return part;
    }

    Engine::GameObject* humanoid;
    Engine::Animator* animator;
    Engine::SkinnedMeshRenderer* body;
};

TEST_F(HumanoidLookTest, EveryMainBoneCarriesAPartOfTheBodyNextToIt) {
    ASSERT_NE(nullptr, body);
    ASSERT_NE(nullptr, animator);
    EXPECT_EQ(animator->GetBoneTransform(Bone::Hips), body->RootBone());
    for (Bone bone : {Bone::Head, Bone::Chest, Bone::Hips, Bone::LeftUpperArm, Bone::RightUpperArm,
                      Bone::LeftLowerArm, Bone::RightLowerArm, Bone::LeftHand, Bone::RightHand, Bone::LeftUpperLeg,
                      Bone::RightUpperLeg, Bone::LeftLowerLeg, Bone::RightLowerLeg, Bone::LeftFoot, Bone::RightFoot}) {
        const std::vector<glm::vec3> part = PartOf(bone);
        // An empty part would pass the distance loop below without a single comparison.
        ASSERT_FALSE(part.empty()) << Engine::HumanBodyBoneName(bone);
        const glm::vec3 at = animator->GetBoneTransform(bone)->Position();
        for (const glm::vec3& p : part)
            EXPECT_LT(glm::distance(p, at), 0.5f) << Engine::HumanBodyBoneName(bone) << " has a part away from it";
    }
}

TEST_F(HumanoidLookTest, TheBodyTakesThePoseOfItsBones) {
    ASSERT_NE(nullptr, body);
    const glm::vec3 shoulder = animator->GetBoneTransform(Bone::LeftUpperArm)->Position();
    for (const glm::vec3& p : PartOf(Bone::LeftHand)) EXPECT_NEAR(shoulder.y, p.y, 0.1f) << "the arms start spread";

    // The arm hangs down, as an animation or a ragdoll would leave it.
    animator->GetBoneTransform(Bone::LeftUpperArm)
        ->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    // Skinned again after the turn, as the earlier part holds the old positions. A quarter turn
    // about z takes the direction -x to -y, so the spread arm ends up below the shoulder.
    for (const glm::vec3& p : PartOf(Bone::LeftHand)) {
        EXPECT_LT(p.y, shoulder.y - 0.4f) << "the hand hangs below the shoulder";
        EXPECT_NEAR(shoulder.x, p.x, 0.1f);
        // The bounds are asked for after the turn too, so they have to cover the lowered arm.
        EXPECT_TRUE(body->Bounds().Contains(p));
    }
}

}  // namespace
}  // namespace App
