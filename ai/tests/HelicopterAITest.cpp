/*
 * Checks a helicopter's gunnery in three parts: whether the sight's ray meets the player, when the
 * nose gun and the launchers fire, and how a gun part turns toward its target. The first two share
 * a scene with the player as a box that is moved onto or off the line of fire. The firing tests
 * build the helicopter switched off, set its rates, start it and then count shots frame by frame.
 * The turning tests need only transforms, with parents turned so that mixing up frames of
 * reference would show.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/helicopter/EnemyGunRaycast.h"
#include "ai/helicopter/HelicopterAI.h"
#include "ai/helicopter/HelicopterAIConfig.h"
#include "ai/helicopter/HelicopterAim.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

namespace App::AI {
namespace {

// Straight ahead of the gun. With the box 1 m deep, its near face is 19.5 m away.
constexpr glm::vec3 PlayerAt{0.0f, 0.0f, 20.0f};
// Off the gun's line, so that its sight misses him.
constexpr glm::vec3 AsideAt{10.0f, 0.0f, 20.0f};

// A gun at 1 m above the origin looking along +Z and a player 20 m ahead of it (a 2 m box standing there).
class EnemyHelicopterTest : public Engine::EngineTest {
protected:
    EnemyHelicopterTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("Classification")->AddComponent<WhoIsInitializer>();
        player = Block("Player", Tags::Player, Layers::Player, PlayerAt);
        playerHealth = player->AddComponent<Health>();
    }

    // The box stands on the given point, from 0 to 2 m high and half a metre to each side, so a
    // ray 1 m above the ground meets the middle of its face.
    static Engine::GameObject* Block(const std::string& name, std::string_view tag, int layer, const glm::vec3& at) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetTag(tag);
        object->SetLayer(layer);
        object->Transform().SetPosition(at);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize({1.0f, 2.0f, 1.0f});
        box->SetCenter({0.0f, 1.0f, 0.0f});
        return object;
    }

    Engine::GameObject* player = nullptr;
    Health* playerHealth = nullptr;
};

using EnemyGunRaycastTest = EnemyHelicopterTest;

struct SightCase {
    const char* what;
    // What stands 10 m ahead of the gun, between it and the player; none when the tag is empty.
    std::string_view blockerTag;
    // Not used when there is no blocker.
    int blockerLayer;
    // The player stays where he is, or stands aside.
    bool playerOnTheLine;
    // The reach handed to the sight, in metres.
    float distance;
    bool hit;
};

TEST_F(EnemyGunRaycastTest, TheSightMeetsThePlayerFirstOrNot) {
    // A reach of 15 m ends before the player's near face at 19.5 m. In the two cases where a
    // blocker itself counts as a hit, the player stands aside, so the hit can come only from the
    // blocker: his tag on another layer is enough, and so is his layer with another tag. The
    // looked-through layers are tried with and without him behind, to show that they neither stop
    // the ray nor count as him.
    const SightCase cases[] = {
        {"the player alone", "", 0, true, 300.0f, true},
        {"the player beyond reach", "", 0, true, 15.0f, false},
        {"nobody on the line", "", 0, false, 300.0f, false},
        {"a wall before him", Tags::Untagged, Layers::Default, true, 300.0f, false},
        {"a car before him", Tags::Vehicle, Layers::Impact, true, 300.0f, false},
        {"a part of his off his layer", Tags::Player, Layers::Default, false, 300.0f, true},
        {"anything on his layer", Tags::Untagged, Layers::Player, false, 300.0f, true},
        {"a layer the sight looks through", Tags::Untagged, Layers::IgnoreRaycast, true, 300.0f, true},
        {"a layer the sight looks through, nobody behind", Tags::Untagged, Layers::TrafficNode, false, 300.0f, false},
    };
    auto* gun = Engine::GameObject::Create("NoseGun")->AddComponent<EnemyGunRaycast>();
    gun->Transform().SetPosition({0.0f, 1.0f, 0.0f});
    for (const SightCase& c : cases) {
        player->Transform().SetPosition(c.playerOnTheLine ? PlayerAt : AsideAt);
        Engine::GameObject* blocker =
            c.blockerTag.empty() ? nullptr : Block("Blocker", c.blockerTag, c.blockerLayer, {0.0f, 0.0f, 10.0f});
        // Lets the physics take in the moved player and the new blocker before the ray is cast.
        Step();
        EXPECT_EQ(gun->HitPlayer(c.distance), c.hit) << c.what;
        // Gone before the next case, which would otherwise find it still standing on the line.
        if (blocker) Engine::DestroyImmediate(blocker);
    }
}

// The helicopter's nose gun sighted along +Z at the player, and its two launchers, each firing at most once a
// frame; the test moves the player onto and off the line and counts the shots of each frame.
class HelicopterAITest : public EnemyHelicopterTest {
protected:
    // The root stays off until a test starts it, so the three guns are in place, and the test can
    // still change the configuration, before the AI's first frame. The sight sits on a child at
    // the root's own place, 1 m up, and is not handed over like the guns.
    HelicopterAITest() {
        Engine::GameObject* root = Engine::GameObject::Create("Helicopter");
        root->SetActive(false);
        root->Transform().SetPosition({0.0f, 1.0f, 0.0f});
        config = root->AddComponent<HelicopterAIConfig>();
        ai = root->AddComponent<HelicopterAI>();
        Engine::GameObject::Create("NoseSight", &root->Transform())->AddComponent<EnemyGunRaycast>();
        ai->midlleWeaponController = Gun(*root, "NoseGun", {0.0f, 0.0f, 0.5f}, noseShots);
        ai->leftWeaponController = Gun(*root, "LeftLauncher", {-1.0f, 0.0f, 0.0f}, leftShots);
        ai->rightWeaponController = Gun(*root, "RightLauncher", {1.0f, 0.0f, 0.0f}, rightShots);
        helicopter = root;
    }

    // A controller with one launcher that never runs dry and may fire in every frame.
    static Combat::WeaponController* Gun(Engine::GameObject& root, const char* name, const glm::vec3& at, int& shots) {
        Engine::GameObject* mount = Engine::GameObject::Create(name, &root.Transform());
        mount->Transform().SetLocalPosition(at);
        auto* controller = mount->AddComponent<Combat::WeaponController>();
        auto* launcher = Engine::GameObject::Create("Launcher", &mount->Transform())->AddComponent<Combat::WeaponLauncher>();
        launcher->SetInfinityAmmo(true);
        // With no delay of its own and no end to its ammunition, the launcher leaves the AI alone
        // to decide whether a frame has a shot.
        launcher->SetFireRate(0.0f);
        // Keeps a reference to the counter, which must last as long as the launcher may fire; the
        // callers pass members of the test.
        launcher->OnShot.Add(&shots, [&shots] { ++shots; });
        return controller;
    }

    // Its first frame is the next one stepped.
    void Start() { helicopter->SetActive(true); }

    // Takes effect with the next frame stepped.
    void Aim(bool onTheLine) { player->Transform().SetPosition(onTheLine ? PlayerAt : AsideAt); }

    // Whether the nose gun fired, frame by frame.
    std::vector<bool> NoseFire(int frames) {
        // A frame counts as fired however many shots it had, since the count is only compared
        // before and after the step.
        std::vector<bool> fired;
        for (int frame = 0; frame < frames; ++frame) {
            const int before = noseShots;
            Step();
            fired.push_back(noseShots > before);
        }
        return fired;
    }

    // Frames in a row from `from` that fired (or not), as `value` says.
    static int Run(const std::vector<bool>& frames, std::size_t from, bool value) {
        // Zero when the first frame looked at has the other value or lies past the end: for fired,
        // fired, silent, a run of fired from 0 is 2 and a run of silent from 0 is 0.
        std::size_t end = from;
        while (end < frames.size() && frames[end] == value) ++end;
        return static_cast<int>(end - from);
    }

    Engine::GameObject* helicopter = nullptr;
    HelicopterAIConfig* config = nullptr;
    HelicopterAI* ai = nullptr;
    int noseShots = 0;
    int leftShots = 0;
    int rightShots = 0;
};

TEST_F(HelicopterAITest, AimedAllTheTimeItFiresJustOverThreeSecondsPausesTwoAndFiresAgain) {
    config->rocketsPerMinute = 0.0f;
    Start();
    // 540 frames leave room for a burst, a pause and another whole burst: 181 + 121 + 181 = 483.
    const std::vector<bool> fired = NoseFire(9 * 60);
    const int burst = Run(fired, 0, true);
    EXPECT_NEAR(burst, 181, 1) << "a shot every frame until the fire passed 3 s";
    const int pause = Run(fired, static_cast<std::size_t>(burst), false);
    EXPECT_NEAR(pause, 121, 2) << "2 s of silence, and the frame that ends the pause";
    EXPECT_NEAR(Run(fired, static_cast<std::size_t>(burst + pause), true), 181, 1) << "the next burst";
}

TEST_F(HelicopterAITest, FireLostFallsBackByTheTimeLostAndNeverBelowNothing) {
    config->rocketsPerMinute = 0.0f;
    Start();
    // 30 frames build up 0.5 s of fire. The 120 without a target would take it to -1.5 s, so the
    // zero asked for below shows that it stops there.
    NoseFire(30);
    Aim(false);
    EXPECT_EQ(Run(NoseFire(120), 0, false), 120) << "nothing to fire at";
    EXPECT_EQ(ai->ShootDuration(), 0.0f) << "half a second of fire is gone after two without";

    Aim(true);
    NoseFire(120);
    Aim(false);
    NoseFire(60);
    EXPECT_NEAR(ai->ShootDuration(), 1.0f, 0.05f) << "two seconds of fire, one lost";
    Aim(true);
    // One second is still on the count, so 2 s are left of the 3: 120 frames, and one more to pass
    // the limit.
    EXPECT_NEAR(Run(NoseFire(4 * 60), 0, true), 121, 1) << "the pause comes after two more seconds, not one";
    // The 240 frames end shortly before the pause does, at about 121 + 121 = 242; a longer watch
    // would find the gun firing again.
    EXPECT_TRUE(ai->Pausing());
}

TEST_F(HelicopterAITest, RocketsComeOnlyWhileTheSightMeetsThePlayerPausesIncluded) {
    // Certain in every frame that may fire them.
    config->rocketsPerMinute = 3600.0f;
    // 3600 a minute is 60 a second, one for each frame stepped.
    Start();
    Aim(false);
    NoseFire(60);
    EXPECT_EQ(leftShots + rightShots, 0) << "not aimed";

    Aim(true);
    // The burst takes about 181 of these frames, so the pause is some 19 old and has about 100
    // left, enough for the 60 watched next.
    NoseFire(200);
    ASSERT_TRUE(ai->Pausing());
    // Cleared so that just the shots fired during the pause are counted.
    leftShots = rightShots = noseShots = 0;
    NoseFire(60);
    EXPECT_EQ(noseShots, 0) << "the nose gun rests during the pause";
    EXPECT_EQ(leftShots, 60) << "the rockets do not";
    EXPECT_EQ(rightShots, 60);
    const glm::vec3 aimPoint = player->Transform().Position() + glm::vec3(0.0f, HelicopterAI::AimHeight, 0.0f);
    const Engine::Transform& left = ai->leftWeaponController->Transform();
    // A cosine above 0.9999 allows less than one degree between the launcher and the line to the
    // aim point.
    EXPECT_GT(glm::dot(left.Forward(), glm::normalize(aimPoint - left.Position())), 0.9999f) << "aimed 1 m above him";

    Aim(false);
    leftShots = rightShots = 0;
    // 200 + 60 + 30 = 290 frames since the burst began, still short of the 302 at which the pause
    // ends.
    NoseFire(30);
    EXPECT_EQ(leftShots + rightShots, 0) << "lost during the pause";
}

// He still stands on the line where the sight would meet him, and the rockets are certain, so his
// death alone keeps the guns silent. He dies before the first frame is stepped, so not even that
// one may fire.
TEST_F(HelicopterAITest, ADeadPlayerIsLeftAlone) {
    config->rocketsPerMinute = 3600.0f;
    Start();
    playerHealth->Kill(0);
    NoseFire(60);
    EXPECT_EQ(noseShots + leftShots + rightShots, 0);
}

// A gun part on a mount that is turned and moved, under a helicopter that is turned and moved too, and the
// virtual player on a parent of its own: the part must turn toward him whatever the parents are.
class HelicopterAimTest : public Engine::EngineTest {
protected:
    // Not zero, so that a part losing its roll while turning would show.
    static constexpr float InitialRoll = 10.0f;
    static constexpr glm::vec3 PartAt{0.0f, -0.5f, 2.0f};

    HelicopterAimTest() {
        Engine::GameObject* helicopter = Engine::GameObject::Create("Helicopter");
        helicopter->Transform().SetPositionAndRotation({30.0f, 40.0f, -20.0f}, Engine::Mathf::Euler(0.0f, 120.0f, 0.0f));
        mount = &Engine::GameObject::Create("Mount", &helicopter->Transform())->Transform();
        mount->SetLocalPositionAndRotation({1.0f, 0.5f, 3.0f}, Engine::Mathf::Euler(0.0f, -35.0f, 0.0f));
        Engine::GameObject* part = Engine::GameObject::Create("Gun", mount);
        part->Transform().SetLocalPositionAndRotation(PartAt, Engine::Mathf::Euler(0.0f, 0.0f, InitialRoll));
        aim = part->AddComponent<HelicopterAim>();
        Engine::GameObject* markers = Engine::GameObject::Create("Markers");
        markers->Transform().SetPositionAndRotation({-7.0f, 2.0f, 11.0f}, Engine::Mathf::Euler(0.0f, 70.0f, 0.0f));
        marker = &Engine::GameObject::Create("VirtualPlayer", &markers->Transform())->Transform();
        // Given before the first frame, so the part has a target from the start.
        aim->virtualPlayerTransform = marker;
        Step();
    }

    // The marker 20 m from the part along a direction given in the mount's frame.
    void PlaceMarker(const glm::vec3& directionInMount) {
        // The direction starts at the part's own place and is given in its parent's frame, so its
        // angles can be compared directly with the part's local ones. It must not be zero, as it
        // is normalized.
        marker->SetPosition(mount->TransformPoint(PartAt + glm::normalize(directionInMount) * 20.0f));
    }

    // A positive pitch lowers the direction and a positive yaw turns it right: 20 down gives about
    // (0, -0.34, 0.94).
    static glm::vec3 Direction(float pitchDown, float yawRight) {
        return Engine::Mathf::Euler(pitchDown, yawRight, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
    }

    Engine::Transform* mount = nullptr;
    Engine::Transform* marker = nullptr;
    HelicopterAim* aim = nullptr;
};

struct AimCase {
    const char* what;
    float pitchDown;
    float yawRight;
    // Local Euler angles the part takes.
    float pitch;
    float yaw;
};

TEST_F(HelicopterAimTest, ThePartTurnsTowardTheVirtualPlayerWithinItsArc) {
    // The arc reaches 45 degrees down, 30 up and 30 to either side. Local angles run from 0 to
    // 360, so 30 up or left is written as 330. Behind at -170 the nearer side wins, which is the
    // left.
    const AimCase cases[] = {
        {"ahead", 0.0f, 0.0f, 0.0f, 0.0f},
        {"20 below, 25 right: within the arc", 20.0f, 25.0f, 20.0f, 25.0f},
        {"50 below is held at 45", 50.0f, 0.0f, 45.0f, 0.0f},
        {"40 above is held at 30", -40.0f, 0.0f, 330.0f, 0.0f},
        {"40 to the right is held at 30", 0.0f, 40.0f, 0.0f, 30.0f},
        {"40 to the left is held at 30", 0.0f, -40.0f, 0.0f, 330.0f},
        {"behind and a little left is held on the left", 0.0f, -170.0f, 0.0f, 330.0f},
    };
    for (const AimCase& c : cases) {
        PlaceMarker(Direction(c.pitchDown, c.yawRight));
        // One frame is enough even from the far end of the arc: the part takes its new angles at
        // once instead of turning gradually.
        Step();
        const glm::vec3 local = aim->Transform().LocalEulerAngles();
        // Compares the short way round, so 359.98 against 0 is 0.02 off and not almost 360.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(local.x, c.pitch), 0.0f, 0.05f) << c.what;
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(local.y, c.yaw), 0.0f, 0.05f) << c.what;
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(local.z, InitialRoll), 0.0f, 0.05f) << c.what << ": its roll is kept";
    }
}

TEST_F(HelicopterAimTest, WithinTheArcItLooksStraightAtTheVirtualPlayer) {
    // 30 down and 20 left are both inside the limits, so neither angle is held back. The check is
    // made in world space, where the part's roll makes no difference, as it turns about the very
    // direction compared.
    PlaceMarker(Direction(30.0f, -20.0f));
    Step();
    const Engine::Transform& part = aim->Transform();
    const glm::vec3 toMarker = glm::normalize(marker->Position() - part.Position());
    EXPECT_GT(glm::dot(part.Forward(), toMarker), 0.9999f);
}

}  // namespace
}  // namespace App::AI
