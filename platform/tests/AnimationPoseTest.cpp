/*
 * Checks the bone poses an Animator writes to a skeleton. A small hand-built body with made-up
 * clips comes first: there each expected rotation is known, so blending, layers, mirroring,
 * culling and faulty data can be compared exactly. The humanoid's real assets follow, judged by
 * the directions in which limbs point, since their key values may be retuned. In both, a test sets
 * states or parameters, advances the animator by Evaluate or Step, and then reads the bone
 * transforms.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/BoneCurve.h"
#include "platform/animation/HumanoidSkeleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

using Bone = HumanBodyBones;

// Rotations are compared by the angle between them, so one number serves as tolerance instead of
// four quaternion components.
float AngleBetween(const glm::quat& a, const glm::quat& b) { return Mathf::Angle(a, b); }

TEST(BoneCurveTest, SamplesSlerpRotationsAndLerpPositionsHeldAtTheEnds) {
    glm::quat a = Mathf::Euler(0, 0, 0), b = Mathf::Euler(-60, 30, 10);
    // Rotation and position have separate key lists. Halfway between the position keys the offset
    // is half of (0, -0.2, 0.4), and times before the first or after the last key hold that key.
    BoneCurve curve(Bone::LeftUpperLeg, {{0.0f, a}, {1.0f, b}}, {{0.0f, glm::vec3(0.0f)}, {1.0f, {0, -0.2f, 0.4f}}});
    EXPECT_LT(AngleBetween(curve.Rotation(0.5f), glm::slerp(a, b, 0.5f)), 1e-3f);
    EXPECT_LT(AngleBetween(curve.Rotation(0.25f), glm::slerp(a, b, 0.25f)), 1e-3f);
    EXPECT_LT(glm::distance(curve.Position(0.5f), glm::vec3(0, -0.1f, 0.2f)), 1e-6f);
    EXPECT_LT(AngleBetween(curve.Rotation(-1.0f), a), 1e-3f);
    EXPECT_LT(AngleBetween(curve.Rotation(3.0f), b), 1e-3f);

    // Without position keys the curve says so and yields a zero offset, which leaves the bone
    // where the bind pose has it.
    BoneCurve rotationOnly(Bone::Head, {{0.0f, b}}, {});
    EXPECT_FALSE(rotationOnly.AnimatesPosition());
    EXPECT_EQ(rotationOnly.Position(0.3f), glm::vec3(0.0f));
}

// A three-bone leg and an arm under a root, with a bent bind pose so that "offset from the bind pose" and
// "absolute" cannot be confused.
class AnimationPoseTest : public EngineTest {
protected:
    // The poses made from single-key clips do not change with time, so the length of this step
    // matters to none of them.
    static constexpr float Tick = 0.1f;

    void Build(const std::string& json) {
        Avatar avatar;
        // Each bone has its path below the body and its local position. The hips stand at height
        // 1, which makes 0.9 the expected height under clip A's offset of -0.1.
        avatar.SetBone(Bone::Hips, {"Hips", {0, 1, 0}});
        avatar.SetBone(Bone::LeftUpperLeg, {"Hips/LeftUpperLeg", {-0.1f, -0.05f, 0}});
        avatar.SetBone(Bone::RightUpperLeg, {"Hips/RightUpperLeg", {0.1f, -0.05f, 0}});
        avatar.SetBone(Bone::LeftUpperArm, {"Hips/LeftUpperArm", {-0.2f, 0.5f, 0}});
        body = GameObject::Create("Body");
        HumanoidSkeleton::Build(*body, avatar);
        bindRotation = Mathf::Euler(0, 0, 15);
        // The leg is turned before the Animator is added, so the animator meets this turn as part
        // of the bind pose and has to put its clips on top of it.
        body->Transform().Find("Hips/LeftUpperLeg")->SetLocalRotation(bindRotation);
        animator = body->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(json), "Test"));
        // The animator gets a shared copy, because the local avatar ends with this function.
        animator->SetAvatar(std::make_shared<const Avatar>(avatar));
    }
    // The leg's offset from its bind rotation.
    glm::quat Leg() const {
        // The bone's rotation is the bind rotation times the clip's offset; multiplying by the
        // inverse from the left leaves the offset. For clip A this gives -40 degrees about X,
        // whatever the 15 degrees of the bind pose are.
        return glm::inverse(bindRotation) * animator->GetBoneTransform(Bone::LeftUpperLeg)->LocalRotation();
    }
    // The arm was not turned in Build, so its local rotation already is the offset.
    glm::quat Arm() const { return animator->GetBoneTransform(Bone::LeftUpperArm)->LocalRotation(); }

    GameObject* body = nullptr;
    Animator* animator = nullptr;
    glm::quat bindRotation{1, 0, 0, 0};
    // These repeat the key values in poseClips below, so the two have to be changed together.
    const glm::quat legA = Mathf::Euler(-40, 0, 0), legB = Mathf::Euler(30, 20, 0), legD = Mathf::Euler(0, 0, 50);
    const glm::quat armA = Mathf::Euler(0, 0, 70);
};

// Clips A and B pose the leg (and A the hips' height), C only the arm; D poses the leg on an upper layer.
const char* const poseClips = R"(
    "A": {"length": 1, "loop": true, "bones": {"LeftUpperLeg": {"rotation": [[0, -40, 0, 0]]},
                                               "LeftUpperArm": {"rotation": [[0, 0, 0, 70]]},
                                               "Hips": {"position": [[0, 0, -0.1, 0]]}}},
    "B": {"length": 1, "loop": true, "bones": {"LeftUpperLeg": {"rotation": [[0, 30, 20, 0]]}}},
    "C": {"length": 1, "loop": true, "bones": {"LeftUpperArm": {"rotation": [[0, 0, 0, 70]]}}},
    "D": {"length": 1, "loop": true, "bones": {"LeftUpperLeg": {"rotation": [[0, 0, 0, 50]]}}})";

std::string Controller(const std::string& upperLayerBlending = "override") {
    // The first literal is wrapped in std::string because two character pointers cannot be joined
    // with +. The upper layer starts at weight 0, so clip D stays out of sight until a test raises
    // it.
    return std::string(R"({"parameters": [{"name": "Blend", "type": "float"}, {"name": "Mirror", "type": "bool"}],
      "clips": {)") + poseClips + R"(},
      "layers": [
        {"name": "Base Layer", "defaultState": "A", "states": [
           {"name": "A", "motion": "A"}, {"name": "B", "motion": "B"}, {"name": "C", "motion": "C"},
           {"name": "Mirrored", "motion": "A", "mirrorParameter": "Mirror"},
           {"name": "Tree", "blendTree": {"type": "1D", "parameter": "Blend",
              "children": [{"motion": "A", "threshold": 0}, {"motion": "B", "threshold": 1}]}}]},
        {"name": "Upper", "weight": 0, "blending": ")" + upperLayerBlending + R"(", "defaultState": "D",
         "states": [{"name": "D", "motion": "D"}]}]})";
}

TEST_F(AnimationPoseTest, StatesPoseTheBonesAsOffsetsFromTheBindPose) {
    Build(Controller());
    Transform* hips = animator->GetBoneTransform(Bone::Hips);
    Transform* rightLeg = animator->GetBoneTransform(Bone::RightUpperLeg);
    animator->Evaluate(Tick);
    EXPECT_LT(AngleBetween(Leg(), legA), 1e-3f);
    EXPECT_LT(AngleBetween(Arm(), armA), 1e-3f);
    EXPECT_LT(glm::distance(hips->LocalPosition(), glm::vec3(0, 0.9f, 0)), 1e-6f) << "the root translation curve";
    // No tolerance here: nothing should have written to this bone.
    EXPECT_EQ(rightLeg->LocalRotation(), glm::quat(1, 0, 0, 0)) << "a bone no clip animates keeps its bind pose";

    // Clip B has no keys for the arm or the hips, so whatever A did to them must be undone and not
    // left standing.
    animator->Play("B");
    animator->Evaluate(Tick);
    EXPECT_LT(AngleBetween(Leg(), legB), 1e-3f);
    EXPECT_LT(AngleBetween(Arm(), glm::quat(1, 0, 0, 0)), 1e-3f) << "B leaves the arm: back to its bind pose";
    EXPECT_LT(glm::distance(hips->LocalPosition(), glm::vec3(0, 1, 0)), 1e-6f);
}

TEST_F(AnimationPoseTest, CrossFadesAndBlendTreesBlendTheBonesByTheirWeights) {
    Build(Controller());
    // The first step puts state A in place, which gives the fade a source to start from.
    animator->Evaluate(Tick);
    animator->CrossFadeInFixedTime("B", 1.0f);
    // Half of the one-second fade has passed, so both states weigh 0.5. The arm is posed by A
    // alone and stands halfway between its 70 degrees and the bind pose.
    animator->Evaluate(0.5f);
    ASSERT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_LT(AngleBetween(Leg(), glm::slerp(legA, legB, 0.5f)), 1e-3f) << "half-way through the fade";
    EXPECT_LT(AngleBetween(Arm(), glm::slerp(glm::quat(1, 0, 0, 0), armA, 0.5f)), 1e-3f)
        << "a bone only the source animates fades to its bind pose";

    struct Case {
        float blend;
        glm::quat leg;
    };
    // With thresholds 0 and 1 the parameter is B's share: at 0.25 the leg is a quarter of the way
    // from A to B.
    for (const Case c : {Case{0.0f, legA}, Case{0.25f, glm::slerp(legA, legB, 0.25f)}, Case{1.0f, legB}}) {
        // Play replaces the unfinished fade from above, which would otherwise mix into the result.
        animator->Play("Tree");
        animator->SetFloat("Blend", c.blend);
        animator->Evaluate(Tick);
        EXPECT_LT(AngleBetween(Leg(), c.leg), 1e-3f) << "blend " << c.blend;
    }
}

TEST_F(AnimationPoseTest, LayersOverrideOrAddOnlyTheBonesTheyAnimateByTheirWeight) {
    struct Case {
        const char* blending;
        float weight;
        glm::quat leg;
    };
    // Overriding moves the leg from the base pose towards D by the weight. Adding keeps the base
    // pose and multiplies D's offset onto it, scaled from no turn at all: at 0.5 that is legA
    // followed by 25 degrees about Z. At weight 0 both leave legA untouched.
    for (const Case c : {Case{"override", 0.0f, legA}, Case{"override", 1.0f, legD},
                         Case{"override", 0.5f, glm::slerp(legA, legD, 0.5f)}, Case{"additive", 0.0f, legA},
                         Case{"additive", 1.0f, legA * legD},
                         Case{"additive", 0.5f, legA * glm::slerp(glm::quat(1, 0, 0, 0), legD, 0.5f)}}) {
        // Each case builds a new body, and the fixture's pointers move on to it, so no pose or
        // weight carries over.
        Build(Controller(c.blending));
        animator->SetLayerWeight(1, c.weight);
        animator->Evaluate(Tick);
        EXPECT_LT(AngleBetween(Leg(), c.leg), 1e-3f) << c.blending << " at " << c.weight;
        EXPECT_LT(AngleBetween(Arm(), armA), 1e-3f) << "the upper layer does not pose the arm";
    }
}

TEST_F(AnimationPoseTest, MirroredStatesPoseTheOtherSideAndCulledOnesNothing) {
    Build(Controller());
    // The state plays clip A, but the bool named as its mirrorParameter swaps the sides, so the
    // left leg's keys land on the right leg and the left one returns to its bind pose.
    animator->SetBool("Mirror", true);
    animator->Play("Mirrored");
    animator->Evaluate(Tick);
    Transform* rightLeg = animator->GetBoneTransform(Bone::RightUpperLeg);
    EXPECT_LT(AngleBetween(rightLeg->LocalRotation(), legA), 1e-3f) << "a turn about X is its own mirror";
    EXPECT_LT(AngleBetween(Leg(), glm::quat(1, 0, 0, 0)), 1e-3f);

    animator->Play("B");
    animator->SetCullingMode(AnimatorCullingMode::CullCompletely);
    // B is now the playing state, yet the right leg still shows the mirrored pose, because
    // evaluation while unseen writes no bones. The first evaluation after becoming visible catches
    // up with B.
    animator->SetRendererVisible(false);
    animator->Evaluate(Tick);
    EXPECT_LT(AngleBetween(rightLeg->LocalRotation(), legA), 1e-3f) << "an unseen animator does not pose";
    animator->SetRendererVisible(true);
    animator->Evaluate(Tick);
    EXPECT_LT(AngleBetween(Leg(), legB), 1e-3f);
}

TEST_F(AnimationPoseTest, FaultyBoneCurvesAreReportedAndLeaveTheRestOfTheClip) {
    struct Case {
        const char* bone;
        const char* error;
    };
    // Every row holds one faulty bone entry: a wrong name, a key that is too short, times out of
    // order or outside the clip, a misspelt field, or no keys at all.
    for (const Case c : {
             Case{R"("Leftleg": {"rotation": [[0, 1, 2, 3]]})", "bone 'Leftleg': not a humanoid bone"},
             Case{R"("Head": {"rotation": [[0, 1, 2]]})", "bone 'Head' rotation key 0: expected [time, x, y, z]"},
             Case{R"("Head": {"rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]})",
                  "bone 'Head' rotation key 1: key times must increase"},
             Case{R"("Head": {"position": [[2, 0, 0, 0]]})", "bone 'Head' position key 0: the time lies outside the clip"},
             Case{R"("Head": {"rotaton": [[0, 0, 0, 0]]})", "bone 'Head': unknown key 'rotaton'"},
             Case{R"("Head": {"rotation": []})", "bone 'Head' rotation: expected keys [[time, x, y, z], ...]"},
         }) {
        // Clearing the log makes the count of one below belong to this row alone.
        logs.Clear();
        // The intact Neck curve is placed in the same clip as the faulty bone, to show that one
        // bad entry costs that bone and no other.
        std::string json = std::string(R"({"clips": {"Clip": {"length": 1, "bones": {)") + c.bone +
                           R"(, "Neck": {"rotation": [[0, 10, 0, 0]]}}}}, "layers": [{"name": "L", "defaultState": "S",
                           "states": [{"name": "S", "motion": "Clip"}]}]})";
        // Loading must go through without an exception here: a bad bone is logged and dropped,
        // while the clip and its controller remain usable.
        auto controller = AnimatorController::FromJson(nlohmann::json::parse(json), "Test");
        // The reference stays valid because controller holds the clip until the end of the loop
        // body.
        const auto& clip = *controller->Layers()[0].states[0].clip;
        // The size is asserted first, since the next line reads element 0.
        ASSERT_EQ(clip.BoneCurves().size(), 1u) << c.bone;
        EXPECT_EQ(clip.BoneCurves()[0].Bone(), Bone::Neck);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, std::string("controller 'Test': clip 'Clip' ") + c.error +
                                                       "; left in its bind pose"))
            << c.bone;
        EXPECT_EQ(logs.Count(LogLevel::Error), 1u) << c.bone;
    }
}

// The humanoid's own clips on its own skeleton.
class HumanoidClipsTest : public EngineTest {
protected:
    // Either asset may come back null, and the skeleton is built only when there is an avatar. The
    // tests therefore assert the avatar before they touch a bone.
    HumanoidClipsTest() {
        controller = AnimatorController::Load("Animation/Humanoid");
        avatar = Avatar::Load("Animation/HumanoidAvatar");
        body = GameObject::Create("Humanoid");
        if (avatar) HumanoidSkeleton::Build(*body, *avatar);
        animator = body->AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetAvatar(avatar);
    }
    // How far forward (+Z, in the body's frame) a limb bone points: the direction from it to its child bone.
    float Forward(Bone bone, Bone child) const {
        // The result runs from -1 to 1: 1 points straight ahead, 0 straight down or sideways, and
        // negative values backwards. Measuring in the body's frame keeps it independent of where
        // the body faces.
        glm::vec3 d = animator->GetBoneTransform(child)->Position() - animator->GetBoneTransform(bone)->Position();
        return body->Transform().InverseTransformDirection(glm::normalize(d)).z;
    }
    float LegSwing() const {
        // Left minus right is positive while the left leg leads, and can span from -2 to 2.
        return Forward(Bone::LeftUpperLeg, Bone::LeftLowerLeg) - Forward(Bone::RightUpperLeg, Bone::RightLowerLeg);
    }
    float ArmSwing() const {
        return Forward(Bone::LeftUpperArm, Bone::LeftLowerArm) - Forward(Bone::RightUpperArm, Bone::RightLowerArm);
    }
    // The widest leg swing each way over one cycle of the locomotion blend at that Forward value.
    std::pair<float, float> SwingOverACycle(float forward, float seconds) {
        // The two steps let the new parameter value take effect before anything is measured.
        animator->SetFloat("Forward", forward);
        Step(2);
        // Both start at the far limit of what LegSwing can return, so the first sample replaces
        // them.
        float most = -2.0f, least = 2.0f;
        // Counts 60 steps to the second, and one more for a fraction lost in the cast: 1.1 seconds
        // make 67 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) {
            Step();
            most = std::max(most, LegSwing());
            least = std::min(least, LegSwing());
        }
        return {most, least};
    }

    std::shared_ptr<const AnimatorController> controller;
    std::shared_ptr<const Avatar> avatar;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HumanoidClipsTest, EveryBoneTheClipsNameIsOneOfTheAvatar) {
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(avatar, nullptr);
    // The raw JSON is read because loading drops a bone with an unknown name from its clip, and
    // the name could no longer be found there.
    auto data = Resources::LoadJson("Animation/Humanoid");
    ASSERT_TRUE(data);
    int posed = 0;
    for (const auto& [name, clip] : (*data)["clips"].items()) {
        if (!clip.contains("bones")) continue;
        ++posed;
        for (const auto& [boneName, curves] : clip["bones"].items()) {
            auto bone = HumanBodyBoneFromName(boneName);
            ASSERT_TRUE(bone) << name << ": " << boneName;
            EXPECT_TRUE(avatar->GetBone(*bone)) << name << ": " << boneName;
        }
    }
    // Guards the loop above: with no posed clips it would pass without having checked a single
    // name.
    EXPECT_GT(posed, 100);
    // A base-layer state that plays a clip directly must pose some bone, except tpose. States
    // without a clip of their own, such as blend trees, are passed over.
    for (const auto& state : controller->Layers()[0].states)
        EXPECT_TRUE(!state.clip || state.name == "tpose" || !state.clip->BoneCurves().empty()) << state.fullPath;
}

TEST_F(HumanoidClipsTest, WalkSwingsLegsAndArmsInOppositionAndRunSwingsMore) {
    ASSERT_NE(avatar, nullptr);
    Transform* thigh = animator->GetBoneTransform(Bone::LeftUpperLeg);
    // The bind rotation is read before the first step, while no clip has moved the thigh yet.
    glm::quat bind = thigh->LocalRotation();
    auto [walkForward, walkBack] = SwingOverACycle(0.5f, 1.1f);
    EXPECT_GT(AngleBetween(thigh->LocalRotation(), bind), 5.0f);
    EXPECT_GT(walkForward, 0.4f) << "the left thigh leads";
    EXPECT_LT(walkBack, -0.4f) << "then the right one";

    // Arms swing against the legs: the left arm is back while the left leg is forward.
    animator->Play("Base Layer.Grounded", 0, 0.0);
    // Starting again at time 0 fixes the point in the stride, so the following comparison does not
    // depend on where the cycle above ended.
    Step();
    float legs = LegSwing(), arms = ArmSwing();
    // The legs must be clearly apart, as the sign of a swing close to zero would mean little.
    EXPECT_GT(std::abs(legs), 0.3f);
    // A negative product means the two swings have opposite signs.
    EXPECT_LT(legs * arms, 0.0f);

    auto [runForward, runBack] = SwingOverACycle(1.0f, 0.7f);
    // Running has to exceed walking by a margin in both directions, not just on one leg.
    EXPECT_GT(runForward, walkForward + 0.2f);
    EXPECT_LT(runBack, walkBack - 0.2f);
}

TEST_F(HumanoidClipsTest, IdleHoldsTheArmsApartAndSeatsBendHipsAndKnees) {
    ASSERT_NE(avatar, nullptr);
    Step(3);
    Transform* hand = animator->GetBoneTransform(Bone::LeftHand);
    Transform* shoulder = animator->GetBoneTransform(Bone::LeftUpperArm);
    Transform* hip = animator->GetBoneTransform(Bone::LeftUpperLeg);
    EXPECT_LT(hand->Position().y, shoulder->Position().y - 0.4f) << "the arms hang down";
    // The left side is negative X, so a smaller X puts the hand further out than the hip.
    EXPECT_LT(hand->Position().x, hip->Position().x - 0.1f) << "apart from the body";

    struct Seat {
        const char* state;
        const char* vehicle;  // keeps the seat from being left
    };
    for (const Seat seat : {Seat{"Base Layer.CarMachine.SittingInCar", "UseCar"},
                            Seat{"Base Layer.SittingInHelicopter", "UseHelicopter"},
                            Seat{"Base Layer.SittingInTank", "UseTank"},
                            Seat{"Base Layer.BikeMachine.SittingOnBike", "UseBike"}}) {
        // The flag goes up before Play and stays up during the steps, since the state would
        // otherwise be left before it is measured.
        animator->SetBool(seat.vehicle, true);
        animator->Play(seat.state, 0, 0.0);
        Step(2);
        // A value above 0.7 puts the thigh within about 45 degrees of straight ahead. A stretched
        // leg would give the shin the same value, so staying under 0.3 shows the bend at the knee.
        EXPECT_GT(Forward(Bone::LeftUpperLeg, Bone::LeftLowerLeg), 0.7f) << seat.state << ": the thighs point forward";
        EXPECT_LT(Forward(Bone::LeftLowerLeg, Bone::LeftFoot), 0.3f) << seat.state << ": the knees bend";
        // Lowering the flag leaves the next seat with its own flag alone.
        animator->SetBool(seat.vehicle, false);
    }
}

}  // namespace
}  // namespace Engine
