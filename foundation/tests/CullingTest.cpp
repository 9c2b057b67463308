/*
 * Checks the components that hide, show or simplify parts of the scene: by distance to the player
 * or camera, by the player entering a trigger, by graphics level, by device, or by joining meshes.
 * The tests build small scenes, advance simulated time and then read the active and enabled flags.
 * Components that read their fields at creation are added to an inactive object, which is switched
 * on once the fields are set. Stored values such as the quality level have to be written before
 * the component that reads them is created or first stepped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/culling/HideTrigger.h"
#include "foundation/culling/HideTriggers.h"
#include "foundation/culling/IOSvsAndroid_Visible.h"
#include "foundation/culling/LODGround.h"
#include "foundation/culling/StaticBatching.h"
#include "foundation/culling/hideDistance.h"
#include "foundation/culling/qualityTerrain.h"
#include "foundation/culling/saveHidingScript.h"
#include "foundation/save/SaveEntities.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/Terrain.h"
#include "platform/store/KeyValueStore.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

// Has no behaviour of its own; only its enabled flag matters, as a mark of what hideDistance
// switches off and brings back.
class Probe : public Engine::Behaviour {};

class CullingTest : public Engine::EngineTest {
protected:
    CullingTest() { Tags::DeclareAll(); }

    // Stands at the origin by default, so the distance given to Character::Make is the distance to
    // the player. The collider and the kinematic body let it set off triggers by being moved,
    // without falling.
    Engine::GameObject* MakePlayer(const glm::vec3& position = {}) {
        auto* player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        player->Transform().SetPosition(position);
        player->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        return player;
    }
};

// A character under a container, as the city places them: a mesh part, a ragdoll from the hips down, one
// component that is on and one that is off.
struct Character {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* mesh = nullptr;
    Engine::GameObject* hips = nullptr;
    Engine::GameObject* spine = nullptr;
    // A pair of witnesses: the first must come back after hiding, the second was off beforehand
    // and must stay off.
    Probe* on = nullptr;
    Probe* off = nullptr;
    hideDistance* hider = nullptr;

    static Character Make(float distance, bool ragdoll = true, bool underContainer = true) {
        Character c;
        // Without a container the character is a scene root, a case in which the hider stops
        // itself.
        Engine::Transform* container =
            underContainer ? &Engine::GameObject::Create("Humans")->Transform() : nullptr;
        c.root = Engine::GameObject::Create("Human", container);
        c.root->SetTag(Tags::Enemy);
        c.root->Transform().SetPosition({distance, 0.0f, 0.0f});
        // Made before the hips on purpose. The hiding pass ends at the first rigid body it meets,
        // so a mesh placed after the ragdoll would stay visible.
        c.mesh = Engine::GameObject::Create("Mesh", &c.root->Transform());
        c.hips = Engine::GameObject::Create("Hips", &c.root->Transform());
        if (ragdoll) c.hips->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        c.spine = Engine::GameObject::Create("Spine", &c.hips->Transform());
        c.on = c.root->AddComponent<Probe>();
        c.off = c.root->AddComponent<Probe>();
        // Switched off before the hider is added, so the hider never sees this component enabled.
        c.off->SetEnabled(false);
        c.hider = c.root->AddComponent<hideDistance>();
        return c;
    }

    // Shown and Hidden are not opposites. A half-finished change, such as the mesh off but the
    // component still on, makes both false, so either check catches it.
    bool Shown() const { return hider->Visible() && mesh->ActiveSelf() && on->Enabled(); }
    bool Hidden() const { return !hider->Visible() && !mesh->ActiveSelf() && !on->Enabled(); }
};

TEST_F(CullingTest, DistanceComesFromTheStoredQuality) {
    struct Case {
        bool stored;
        int quality;
        int distance;
    };
    // With nothing stored the distance equals that of quality 0. Values outside 0 to 3, here 4 and
    // -1, give 50.
    const Case cases[] = {{false, 0, 30}, {true, 0, 30}, {true, 1, 45}, {true, 2, 70},
                          {true, 3, 80},  {true, 4, 50}, {true, -1, 50}};
    MakePlayer();
    for (const Case& c : cases) {
        if (c.stored) Engine::Store().SetInt(hideDistance::QualityKey, c.quality);
        else Engine::Store().DeleteKey(hideDistance::QualityKey);
        // The distance is read when the hider is created, so each case needs a new character made
        // after the store has been changed.
        Character character = Character::Make(10.0f);
        EXPECT_EQ(character.hider->maxDistance, c.distance) << "stored " << c.stored << " quality " << c.quality;
    }
}

TEST_F(CullingTest, CharacterBeyondTheDistanceIsHiddenAtTheNextCheckAndShownWithin) {
    MakePlayer();
    // No quality is stored, so the limit is 30 and this character stands half a metre beyond it.
    Character character = Character::Make(30.5f);
    const float enabledAt = Engine::Time::GameTime();
    EXPECT_FLOAT_EQ(character.hider->NextTime(), enabledAt + 2.0f);

    StepSeconds(1.9f);
    EXPECT_TRUE(character.Shown()) << "no check before the interval has passed";

    // 1.9 + 0.15 = 2.05 seconds, just past the check due at 2.0. The next one is due at 4.0 and
    // not at 4.05, because the interval is added to the planned time rather than to the time of
    // the frame.
    StepSeconds(0.15f);
    EXPECT_TRUE(character.Hidden());
    EXPECT_FLOAT_EQ(character.hider->PlayerDistance(), 30.5f);
    EXPECT_FLOAT_EQ(character.hider->NextTime(), enabledAt + 4.0f) << "checks stay on the grid";
    EXPECT_TRUE(character.root->ActiveSelf()) << "the tagged root is never switched off";
    EXPECT_TRUE(character.hider->Enabled());
    EXPECT_FALSE(character.off->Enabled());
    EXPECT_TRUE(character.hips->ActiveSelf()) << "the ragdoll is left alone";
    EXPECT_TRUE(character.spine->ActiveSelf());

    // Exactly on the limit, which still counts as within. Time reaches 4.05 seconds, past the
    // second check.
    character.root->Transform().SetPosition({30.0f, 0.0f, 0.0f});
    StepSeconds(2.0f);
    EXPECT_TRUE(character.Shown());
    EXPECT_FALSE(character.off->Enabled()) << "a component that was off stays off";
}

TEST_F(CullingTest, AfterAStallTheMissedChecksFollowOnePerFrame) {
    MakePlayer();
    Character character = Character::Make(100.0f);
    const float enabledAt = Engine::Time::GameTime();
    // Raised so that the step of 5 seconds is not cut short by the limit on frame time.
    Engine::Time::SetMaximumDeltaTime(10.0f);
    world.Step(5.0f);
    EXPECT_TRUE(character.Hidden());
    EXPECT_FLOAT_EQ(character.hider->NextTime(), enabledAt + 4.0f);
    // The clock stands just past 5 seconds. The stalled frame did the check due at 2, this one
    // does the check due at 4, and the one due at 6 is still ahead, so the frame after it does
    // nothing.
    Step();
    EXPECT_FLOAT_EQ(character.hider->NextTime(), enabledAt + 6.0f);
    Step();
    EXPECT_FLOAT_EQ(character.hider->NextTime(), enabledAt + 6.0f) << "back on the grid, waiting";
}

TEST_F(CullingTest, PartsAfterTheFirstRigidBodyKeepTheirState) {
    MakePlayer();
    Character ragdoll = Character::Make(100.0f, true);
    Character plain = Character::Make(100.0f, false);
    StepSeconds(2.1f);
    EXPECT_TRUE(ragdoll.Hidden());
    EXPECT_TRUE(ragdoll.hips->ActiveSelf());
    EXPECT_TRUE(plain.Hidden());
    EXPECT_FALSE(plain.hips->ActiveSelf());
    // The spine's own flag is off as well, so the pass switches off each part it reaches and not
    // just the top of a branch.
    EXPECT_FALSE(plain.spine->ActiveSelf());
}

TEST_F(CullingTest, HiderOnASceneRootNeverHides) {
    MakePlayer();
    // 500 m is far beyond any distance the hider can take from the quality setting, so only its
    // stop can explain that the character stays visible.
    Character character = Character::Make(500.0f, true, false);
    StepSeconds(2.1f);
    EXPECT_TRUE(character.hider->Stopped());
    StepSeconds(4.0f);
    EXPECT_TRUE(character.Shown());
}

TEST_F(CullingTest, DisablingTheHiderShowsTheCharacterAndEnablingRestartsTheChecks) {
    MakePlayer();
    Character character = Character::Make(100.0f);
    StepSeconds(2.1f);
    ASSERT_TRUE(character.Hidden());

    // Everything is restored inside this call; no step runs before the checks that follow.
    character.hider->SetEnabled(false);
    EXPECT_TRUE(character.Shown());
    EXPECT_FALSE(character.off->Enabled());
    EXPECT_TRUE(character.hider->Stopped());
    EXPECT_FALSE(character.hider->Enabled()) << "restoring never enables the hider itself again";

    // Enabling starts the waiting anew, so the character is hidden again only after another full
    // interval of two seconds.
    character.hider->SetEnabled(true);
    EXPECT_FALSE(character.hider->Stopped());
    StepSeconds(2.1f);
    EXPECT_TRUE(character.Hidden());
}

TEST_F(CullingTest, HiddenCharacterCanBeSwitchedOffWithItsContainerOrDestroyed) {
    MakePlayer();
    Character switchedOff = Character::Make(100.0f);
    Character destroyed = Character::Make(100.0f);
    StepSeconds(2.1f);
    ASSERT_TRUE(switchedOff.Hidden());

    // Switching the container off also ends the hider's activity, which restores the parts at
    // once. Their own flags are on again although nothing is visible under an inactive parent.
    switchedOff.root->Transform().Parent()->GameObject().SetActive(false);
    EXPECT_TRUE(switchedOff.hider->Visible());
    EXPECT_TRUE(switchedOff.mesh->ActiveSelf()) << "comes back whole when the container is switched on";
    EXPECT_FALSE(switchedOff.mesh->ActiveInHierarchy());

    // Destroys a character that is still hidden; whatever is restored on the way out must not
    // raise an error.
    world.Destroy(destroyed.root);
    Step();
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

// A driver resets its character and then switches a component off itself; what a later disable brings back
// depends on whether the pass met a ragdoll.
TEST_F(CullingTest, ResetStatsShowsAndKeepsTheSavedStatesOnlyWhenARagdollStoppedThePass) {
    struct Case {
        bool ragdoll;
        bool onAfterDisable;
    };
    MakePlayer();
    // With a ragdoll the saved states survive ResetStats, so a later disable applies them again
    // and turns the component back on. Without one they are dropped, and the component stays off
    // as the driver left it.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Character character = Character::Make(100.0f, c.ragdoll);
        StepSeconds(2.1f);
        ASSERT_TRUE(character.Hidden()) << "ragdoll " << c.ragdoll;

        character.hider->ResetStats();
        EXPECT_TRUE(character.Shown()) << "ragdoll " << c.ragdoll;
        EXPECT_TRUE(character.hider->Stopped());
        StepSeconds(2.1f);
        EXPECT_TRUE(character.Shown()) << "no checks until enabled again";

        // Stands for the driver's own change, made after the reset. Whether it survives the next
        // line is the difference between the two cases.
        character.on->SetEnabled(false);
        character.hider->SetEnabled(false);
        EXPECT_EQ(character.on->Enabled(), c.onAfterDisable) << "ragdoll " << c.ragdoll;
        character.root->SetActive(false);
    }
}

class LODGroundTest : public CullingTest {
protected:
    Engine::MeshRenderer* MakeGround(const glm::vec3& centre) {
        auto* ground = Engine::GameObject::Create("FarGround");
        ground->Transform().SetPosition(centre);
        ground->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box());
        auto* renderer = ground->AddComponent<Engine::MeshRenderer>();
        // Added last, when the renderer it switches is already there. It is the renderer that gets
        // disabled, not the object, so the component keeps running and can show the ground again.
        ground->AddComponent<LODGround>();
        return renderer;
    }

    Engine::Transform& MakeCamera() {
        auto* camera = Engine::GameObject::Create("Camera");
        // LODGround is not handed a camera by the test; the tag is what marks this one as the main
        // camera.
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        return camera->Transform();
    }
};

TEST_F(LODGroundTest, ShownOnlyWithinTheRingOnTheGroundPlane) {
    struct Case {
        glm::vec3 offset;
        bool shown;
    };
    // Both ends of the ring are covered: 600 itself is shown, and the outer limit lies between
    // 1999999 and 2000001. A height of 900 adds nothing to the distance. For (360, 0, 480) it is
    // sqrt(129600 + 230400) = 600, so the two axes are combined and not tested one by one.
    const Case cases[] = {
        {{599.0f, 0.0f, 0.0f}, false},    {{600.0f, 0.0f, 0.0f}, true},        {{0.0f, 0.0f, -600.0f}, true},
        {{0.0f, 900.0f, 0.0f}, false},    {{360.0f, 0.0f, 480.0f}, true},      {{0.0f, 0.0f, 0.0f}, false},
        {{1999999.0f, 0.0f, 0.0f}, true}, {{2000001.0f, 0.0f, 0.0f}, false},
    };
    // Away from the origin, so a distance measured from the world's centre instead of the ground's
    // would fail: at offset zero the camera is still about 1000 m from the origin.
    const glm::vec3 centre{1000.0f, 5.0f, -200.0f};
    Engine::MeshRenderer* renderer = MakeGround(centre);
    Engine::Transform& camera = MakeCamera();
    for (const Case& c : cases) {
        camera.SetPosition(centre + c.offset);
        Step();
        EXPECT_EQ(renderer->Enabled(), c.shown) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
}

class QualityTerrainTest : public CullingTest {
protected:
    Engine::Terrain* MakeTerrain(float graphicQuality) {
        if (!saves) saves = Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
        // Set before the terrain component is added, and the component acts in the step that
        // follows, so each terrain sees the level of its own case.
        saves->SettingsSave().graphicQuality = graphicQuality;
        auto* object = Engine::GameObject::Create("Terrain");
        auto* terrain = object->AddComponent<Engine::Terrain>();
        object->AddComponent<qualityTerrain>();
        return terrain;
    }

    SaveSystem::SaveEntities* saves = nullptr;
};

TEST_F(QualityTerrainTest, DetailFollowsTheWholeGraphicsLevel) {
    // Supplies the engine's default values, so the rows in which a setting is left alone need no
    // numbers of their own.
    const Engine::Terrain untouched;
    struct Case {
        float graphicQuality;
        float distance, density, billboard, pixelError;
        bool trees;
    };
    // The fraction is cut off, not rounded: 2.7 gives level 2 with distance 40, where rounding
    // would give 80. Levels outside 1 to 3 keep the three default distances and densities but
    // still get a pixel error of 150 and lose their trees.
    const Case cases[] = {
        {1.0f, 20.0f, 0.01f, 0.0f, 100.0f, true},
        {2.7f, 40.0f, 0.05f, 25.0f, 50.0f, true},
        {3.0f, 80.0f, 0.1f, 50.0f, 20.0f, true},
        {0.0f, untouched.DetailObjectDistance(), untouched.DetailObjectDensity(), untouched.TreeBillboardDistance(),
         150.0f, false},
        {3.5f, 80.0f, 0.1f, 50.0f, 20.0f, true},
        {4.0f, untouched.DetailObjectDistance(), untouched.DetailObjectDensity(), untouched.TreeBillboardDistance(),
         150.0f, false},
    };
    for (const Case& c : cases) {
        // A new terrain for each case, because values left from an earlier level would hide which
        // settings the present one does not touch.
        Engine::Terrain* terrain = MakeTerrain(c.graphicQuality);
        Step();
        EXPECT_EQ(terrain->GetComponent<qualityTerrain>()->QualityLevel(), static_cast<int>(c.graphicQuality));
        EXPECT_FLOAT_EQ(terrain->DetailObjectDistance(), c.distance) << c.graphicQuality;
        EXPECT_FLOAT_EQ(terrain->DetailObjectDensity(), c.density) << c.graphicQuality;
        EXPECT_FLOAT_EQ(terrain->TreeBillboardDistance(), c.billboard) << c.graphicQuality;
        EXPECT_FLOAT_EQ(terrain->HeightmapPixelError(), c.pixelError) << c.graphicQuality;
        EXPECT_EQ(terrain->DrawTreesAndFoliage(), c.trees) << c.graphicQuality;
    }
}

TEST_F(QualityTerrainTest, WithoutASaveTreeTheTerrainIsLeftAlone) {
    auto* object = Engine::GameObject::Create("Terrain");
    auto* terrain = object->AddComponent<Engine::Terrain>();
    object->AddComponent<qualityTerrain>();
    Step();
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    // Each level in the test above writes the pixel error, even those outside 1 to 3, so an
    // unchanged value shows that nothing was applied.
    EXPECT_FLOAT_EQ(terrain->HeightmapPixelError(), Engine::Terrain().HeightmapPixelError());
}

TEST_F(QualityTerrainTest, MissingTerrainIsReported) {
    // The save tree is present, so the missing terrain is the only thing left to complain about.
    Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    Engine::GameObject::Create("Bare")->AddComponent<qualityTerrain>();
    Step();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "qualityTerrain on 'Bare' has no terrain to set."));
}

class TriggerHidingTest : public CullingTest {
protected:
    // A zone at x = 10 that a body walks into by being moved there.
    Engine::GameObject* MakeZone(const std::string& name) {
        auto* zone = Engine::GameObject::Create(name);
        zone->Transform().SetPosition({10.0f, 0.0f, 0.0f});
        zone->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        return zone;
    }

    // Has the same collider and body as the player but not the tag, so a different outcome comes
    // from the tag alone.
    Engine::GameObject* MakeStranger() {
        auto* body = Engine::GameObject::Create("Stranger");
        body->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        body->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        return body;
    }

    // Moving alone reports nothing; the tests step the world afterwards so that the physics can
    // notice the entry or exit.
    static void MoveInto(Engine::GameObject& body) { body.Transform().SetPosition({10.0f, 0.0f, 0.0f}); }
    static void MoveOut(Engine::GameObject& body) { body.Transform().SetPosition({-50.0f, 0.0f, 0.0f}); }
};

TEST_F(TriggerHidingTest, SavedHidingRemembersThePlayersVisitForTheNextCreation) {
    auto makeHider = [&] {
        auto* zone = MakeZone("Fence");
        // Inactive until Nazev is set, because the stored mark is looked up under that name as
        // soon as the component is created.
        zone->SetActive(false);
        zone->AddComponent<saveHidingScript>()->Nazev = "fence1";
        zone->SetActive(true);
        return zone;
    };
    Engine::GameObject* player = MakePlayer({-50.0f, 0.0f, 0.0f});
    Engine::GameObject* stranger = MakeStranger();
    Engine::GameObject* fence = makeHider();

    MoveInto(*stranger);
    StepSeconds(0.1f);
    EXPECT_FALSE(Engine::Store().HasKey("fence1")) << "only the player counts";

    MoveInto(*player);
    StepSeconds(0.1f);
    EXPECT_EQ(Engine::Store().GetInt("fence1"), 1);
    EXPECT_TRUE(fence->ActiveSelf()) << "stays until created again";

    // The second fence uses the same name, finds the stored 1 and switches itself off during
    // creation, with no step in between.
    EXPECT_FALSE(makeHider()->ActiveSelf());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(TriggerHidingTest, HideTriggerGoesWhenThePlayerEntersOrTheTutorialIsDone) {
    Engine::GameObject* player = MakePlayer({-50.0f, 0.0f, 0.0f});
    Engine::GameObject* stranger = MakeStranger();
    auto* sign = MakeZone("Sign");
    sign->AddComponent<HideTrigger>();
    MoveInto(*stranger);
    StepSeconds(0.1f);
    EXPECT_TRUE(sign->ActiveSelf());
    MoveInto(*player);
    StepSeconds(0.1f);
    EXPECT_FALSE(sign->ActiveSelf());

    // Both bodies leave before the next sign is made at the same place, so only the stored
    // tutorial flag can hide it.
    MoveOut(*player);
    MoveOut(*stranger);
    StepSeconds(0.1f);
    Engine::Store().SetInt(HideTrigger::TutorialKey, 1);
    auto* doneSign = MakeZone("DoneSign");
    doneSign->AddComponent<HideTrigger>();
    EXPECT_TRUE(doneSign->ActiveSelf()) << "read on the first frame, not when created";
    Step();
    EXPECT_FALSE(doneSign->ActiveSelf());
}

TEST_F(TriggerHidingTest, OptimisedSwitchShowsTheObjectsOnlyWhileThePlayerIsInside) {
    Engine::GameObject* player = MakePlayer({-50.0f, 0.0f, 0.0f});
    auto* interior = Engine::GameObject::Create("Interior");
    auto* door = Engine::GameObject::Create("Door");
    auto* zone = MakeZone("Room");
    auto* room = zone->AddComponent<HideTriggers>();
    room->objekty = {interior, door};
    // One state per object, applied while the player is inside: the interior is switched on and
    // the door off. Outside, both are off whatever is written here.
    room->volba = {true, false};
    room->optimalization = true;
    Step();
    EXPECT_FALSE(interior->ActiveSelf());
    EXPECT_FALSE(door->ActiveSelf());

    // Two visits, because in this mode the trigger must stay alive and work again after the player
    // has left.
    for (int visit = 0; visit < 2; ++visit) {
        // Switched on by hand before each visit; otherwise the door would be off already and the
        // check after entering would prove nothing.
        door->SetActive(true);
        MoveInto(*player);
        StepSeconds(0.1f);
        EXPECT_TRUE(room->Entered()) << "visit " << visit;
        EXPECT_TRUE(interior->ActiveSelf()) << "visit " << visit;
        EXPECT_FALSE(door->ActiveSelf()) << "visit " << visit;
        EXPECT_TRUE(zone->ActiveSelf());

        MoveOut(*player);
        StepSeconds(0.1f);
        EXPECT_FALSE(room->Entered()) << "visit " << visit;
        EXPECT_FALSE(interior->ActiveSelf()) << "visit " << visit;
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(TriggerHidingTest, PlainSwitchHappensOnceAndRemovesTheTrigger) {
    Engine::GameObject* player = MakePlayer({-50.0f, 0.0f, 0.0f});
    Engine::GameObject* stranger = MakeStranger();
    auto* bridge = Engine::GameObject::Create("Bridge");
    bridge->SetActive(false);
    auto* rubble = Engine::GameObject::Create("Rubble");
    auto* gone = Engine::GameObject::Create("Gone");
    auto* zone = MakeZone("Switch");
    auto* trigger = zone->AddComponent<HideTriggers>();
    trigger->objekty = {bridge, gone, rubble};
    trigger->volba = {true, true, false};
    // Destroyed while still listed. Its place must keep counting: if the entry were dropped and
    // the rest moved up, the rubble would take the state true and stay visible.
    world.Destroy(gone);
    Step();
    // Unlike the optimised mode, this one leaves its objects as they are until the player enters.
    EXPECT_FALSE(bridge->ActiveSelf()) << "nothing is switched before the player comes";
    EXPECT_TRUE(rubble->ActiveSelf());

    MoveInto(*stranger);
    StepSeconds(0.1f);
    EXPECT_TRUE(zone->ActiveSelf());

    MoveInto(*player);
    StepSeconds(0.1f);
    EXPECT_TRUE(bridge->ActiveSelf());
    EXPECT_FALSE(rubble->ActiveSelf());
    // The trigger switches itself off after its work, so this mode acts a single time.
    EXPECT_FALSE(zone->ActiveSelf());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(TriggerHidingTest, SwitchWithFewerStatesThanObjectsIsReported) {
    auto* a = Engine::GameObject::Create("A");
    auto* b = Engine::GameObject::Create("B");
    auto* trigger = MakeZone("Switch")->AddComponent<HideTriggers>();
    trigger->objekty = {a, b};
    // Only the first object has a state. The shortage is reported once at the first step, before
    // anybody enters, and the second object is later left as it was.
    trigger->volba = {false};
    Step();
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    // Created inside the zone, so no separate move is needed to set the trigger off.
    MakePlayer({10.0f, 0.0f, 0.0f});
    StepSeconds(0.1f);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(CullingTest, DeviceFlagShowsOrHidesTheObject) {
    for (const bool android : {true, false}) {
        auto* object = Engine::GameObject::Create("Billboard");
        object->SetActive(false);
        auto* flag = object->AddComponent<IOSvsAndroid_Visible>();
        flag->Android = android;
        // Activation applies the flag. With Android false the object switches itself off again
        // within this very call.
        object->SetActive(true);
        EXPECT_EQ(object->ActiveSelf(), android);
        // Not the component's own SetEnabled: this call takes a state and applies it to the whole
        // object.
        flag->Enabled(!android);
        EXPECT_EQ(object->ActiveSelf(), !android);
    }
}

// The listed objects, or everything under the batcher when none are listed.
TEST_F(CullingTest, StaticBatchingJoinsItsListOrElseEverythingUnderIt) {
    // One material shared by all the boxes, and one kind of mesh, so nothing but the list decides
    // what is joined.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    auto box = [&](const char* name, Engine::Transform* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box());
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    };
    for (bool listed : {false, true}) {
        Engine::GameObject* root = Engine::GameObject::Create("Block");
        // Kept inactive until the list is filled, since the joining happens when the object is
        // switched on.
        root->SetActive(false);
        Engine::MeshRenderer* inside = box("Inside", &root->Transform());
        Engine::MeshRenderer* outside = box("Outside", nullptr);
        auto* batching = root->AddComponent<StaticBatching>();
        if (listed) batching->gos.emplace_back(&outside->GameObject());
        root->SetActive(true);
        // A joined renderer is switched off, so a disabled one marks what was taken. Without a
        // list that is the box under the root. With a list it is the outside box, and the box
        // under the root is left alone.
        EXPECT_EQ(inside->IsEnabled(), listed) << listed;
        EXPECT_EQ(outside->IsEnabled(), !listed) << listed;
    }
}

}  // namespace
}  // namespace App
