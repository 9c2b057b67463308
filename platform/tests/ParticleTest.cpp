/*
 * Runs particle systems in a stepped world and checks emission, collisions, lifecycle, simulation
 * space and scaling against results worked out by hand. The fixture supplies configured systems
 * that are not yet playing; a test changes a few settings, then starts one with Play or adds
 * particles directly with Emit. Stepping the world moves the particles, spends their lifetimes and
 * delivers collision messages to both objects involved. The probe behaviour stores what it hears
 * during those callbacks, so tests read its fields after stepping.
 */
#include <string>
#include <vector>

#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Records the particle collisions its object hears, with the events the system reports for them.
class ParticleContactProbe : public Behaviour {
public:
    // Works on either side of a contact. On a wall, `other` carries a ParticleSystem and its
    // events are read; on the system's own object, `other` is the wall, so only the name is stored
    // and `eventCounts` stays empty.
    void OnParticleCollision(Engine::GameObject& other) override {
        heard.push_back(other.Name());
        if (auto* system = other.GetComponent<ParticleSystem>()) {
            std::vector<ParticleCollisionEvent> events;
            // Passing this probe's own object limits the result to contacts with it. The query is
            // made inside the callback because a later step replaces the events.
            system->GetCollisionEvents(GameObject(), events);
            eventCounts.push_back(static_cast<int>(events.size()));
            if (!events.empty()) firstEvent = events.front();
        }
    }
    std::vector<std::string> heard;
    std::vector<int> eventCounts;
    ParticleCollisionEvent firstEvent;
};

class ParticleTest : public EngineTest {
protected:
    // The object stays inactive while it is configured, so activation already sees `playOnAwake`
    // as false and the test decides when playing begins. Particles live 2 s at 10 m/s, and 30 per
    // second come out once it plays.
    ParticleSystem& MakeSystem(const char* name = "Spray") {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Main().playOnAwake = false;
        system->Main().startSpeed = 10.0f;
        system->Main().startLifetime = 2.0f;
        system->Emission().rateOverTime = 30.0f;
        object->SetActive(true);
        return *system;
    }

    // The box is 1 deep and centred on `z`, so the face towards the origin is at z - 0.5: a wall
    // at 5 is hit at 4.5.
    GameObject& MakeWall(float z, int layer = 0) {
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(layer);
        wall->Transform().SetPosition({0, 0, z});
        wall->AddComponent<BoxCollider>()->SetSize({10, 10, 1});
        return *wall;
    }
};

TEST_F(ParticleTest, ASystemHittingAWallReportsOneEventPerParticleContact) {
    GameObject& wall = MakeWall(5.0f);
    auto* wallProbe = wall.AddComponent<ParticleContactProbe>();
    ParticleSystem& jet = MakeSystem("Water");
    auto* jetProbe = jet.GameObject().AddComponent<ParticleContactProbe>();
    // With rate emission off, the particles from Emit are the only ones, which makes the contact
    // count exact.
    jet.Emission().enabled = false;
    jet.CollisionSettings().enabled = true;
    jet.CollisionSettings().lifetimeLoss = 1.0f;
    jet.CollisionSettings().sendCollisionMessages = true;

    jet.Emit(3);
    Step(2);  // 10 m/s for 1/30 s: 0.33 m out of the 4.5 to the face
    EXPECT_TRUE(wallProbe->heard.empty());
    // At 10 m/s the face is reached after 0.45 s, and about 0.53 s have now run. The 2 s lifetime
    // is far from over, so the particles can only have gone through the contact.
    StepSeconds(0.5f);

    EXPECT_EQ(std::vector<std::string>{"Water"}, wallProbe->heard) << "the wall hears the system once";
    EXPECT_EQ(std::vector<int>{3}, wallProbe->eventCounts) << "three particles touched it";
    EXPECT_EQ(std::vector<std::string>{"Wall"}, jetProbe->heard) << "the system's object hears the wall";
    const ParticleCollisionEvent& e = wallProbe->firstEvent;
    EXPECT_NEAR(4.5f, e.intersection.z, 1e-3f) << "at the wall's near face";
    EXPECT_NEAR(-1.0f, e.normal.z, 1e-4f);
    EXPECT_NEAR(10.0f, e.velocity.z, 1e-3f);
    EXPECT_EQ(&wall, &e.collider->GameObject());
    EXPECT_EQ(0, jet.ParticleCount()) << "a full lifetime loss kills on contact";

    StepSeconds(0.5f);
    EXPECT_EQ(1u, wallProbe->heard.size()) << "no contacts after the particles are gone";
    std::vector<ParticleCollisionEvent> events;
    EXPECT_EQ(0, jet.GetCollisionEvents(wall, events)) << "events belong to the last step";
}

// Puts out what hits it at once.
class Extinguisher : public Behaviour {
public:
    // Destroys the other object during the callback, while the system is still handing out its
    // collision messages.
    void OnParticleCollision(Engine::GameObject& other) override { DestroyImmediate(&other); }
};

TEST_F(ParticleTest, AHandlerMayDestroyTheSystemThatHitIt) {
    GameObject& wall = MakeWall(1.0f);
    wall.AddComponent<Extinguisher>();
    ParticleSystem& jet = MakeSystem("Water");
    // The Ref turns false once its object is destroyed, so it can be tested afterwards. The plain
    // reference `jet` must not be used after the step below.
    Ref<GameObject> jetObject(&jet.GameObject());
    jet.Emission().enabled = false;
    jet.CollisionSettings().enabled = true;
    jet.CollisionSettings().sendCollisionMessages = true;
    jet.Emit(2);
    // The near face is at 0.5, reached after 0.05 s, so the handler has run well before 0.2 s are
    // over.
    StepSeconds(0.2f);
    EXPECT_FALSE(jetObject) << "destroyed by the wall's handler; its own notice is skipped, not sent to a dead object";
}

TEST_F(ParticleTest, BouncingParticlesTurnBackAndMasksLetParticlesThrough) {
    MakeWall(5.0f, 8);
    ParticleSystem& jet = MakeSystem();
    jet.Emission().enabled = false;
    jet.CollisionSettings().enabled = true;
    jet.CollisionSettings().bounce = 0.5f;
    // Clears bit 8 and keeps the others, so only the wall's layer is left out.
    jet.CollisionSettings().collidesWith = ~(1 << 8);
    jet.Emit(1);
    StepSeconds(1.0f);
    EXPECT_GT(jet.Particles()[0].position.z, 5.5f) << "the wall's layer is not collided with";

    // Removes the particle that passed through, so index 0 below is the new one.
    jet.Clear();
    jet.CollisionSettings().collidesWith = LayerMask::Everything;
    jet.Emit(1);
    // The particle meets the face at 0.45 s, then returns at 10 * 0.5 = 5 m/s for 0.55 s and ends
    // near z = 1.75.
    StepSeconds(1.0f);
    ASSERT_EQ(1, jet.ParticleCount());
    const Particle& p = jet.Particles()[0];
    EXPECT_NEAR(-5.0f, p.velocity.z, 1e-3f) << "half the speed, reflected";
    EXPECT_LT(p.position.z, 4.5f);
}

TEST_F(ParticleTest, PlayStopPauseAndClearDriveTheLifecycle) {
    ParticleSystem& s = MakeSystem();
    EXPECT_TRUE(s.IsStopped());
    s.Play();
    StepSeconds(1.0f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(30, s.ParticleCount()) << "30 per second";

    s.Pause();
    // `auto` makes a copy here, so the later comparison is with the old position and not with the
    // live particle.
    auto held = s.Particles()[0].position;
    StepSeconds(0.5f);
    EXPECT_TRUE(s.IsPaused());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(held, s.Particles()[0].position) << "paused particles do not move";
    s.Play();
    EXPECT_TRUE(s.IsPlaying()) << "play resumes a pause";

    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsStopped()) << "live particles play out";
    Step();
    EXPECT_LE(s.ParticleCount(), 30) << "no new particles after stop";
    // Longer than the 2 s lifetime, so even the particle emitted last before Stop has expired and
    // the system counts as stopped.
    StepSeconds(2.1f);
    EXPECT_TRUE(s.IsStopped());

    s.Play();
    StepSeconds(0.5f);
    s.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(s.IsStopped());
    s.Emit(4);
    EXPECT_EQ(4, s.ParticleCount()) << "emitting works on a stopped system";
    s.Clear();
    EXPECT_EQ(0, s.ParticleCount());
}

TEST_F(ParticleTest, AOneShotSystemStopsEmittingAfterItsDurationAndEndsWithItsParticles) {
    ParticleSystem& s = MakeSystem();
    s.Main().loop = false;
    s.Main().duration = 0.5f;
    s.Main().startLifetime = 1.0f;
    s.Play();
    StepSeconds(0.5f);
    // 0.5 s at 30 per second gives 15. None has died yet, as each lives 1 s.
    EXPECT_EQ(15, s.ParticleCount());
    EXPECT_FALSE(s.IsEmitting());
    EXPECT_TRUE(s.IsPlaying()) << "still playing while its particles live";
    s.Play();
    StepSeconds(0.25f);
    EXPECT_TRUE(s.IsEmitting()) << "playing an ended cycle starts it over";
    // The restart keeps the first 15 and adds 0.25 * 30 = 7.5, of which only the 7 whole particles
    // exist.
    EXPECT_EQ(15 + 7, s.ParticleCount());
    StepSeconds(0.25f);
    EXPECT_FALSE(s.IsEmitting());
    // The second cycle ended 1.0 s after the first Play, so its last particles live until about
    // 2.0 s. This step reaches 1.9 s with some alive, and the next reaches 2.05 s with none.
    StepSeconds(0.9f);
    EXPECT_TRUE(s.IsPlaying());
    StepSeconds(0.15f);
    EXPECT_EQ(0, s.ParticleCount());
    EXPECT_TRUE(s.IsStopped());

    s.Main().loop = true;
    // Two seconds at 30 per second would give 60, and the 10 s lifetime rules out deaths, so only
    // the cap can hold the count at 20.
    s.Main().maxParticles = 20;
    s.Main().startLifetime = 10.0f;
    s.Play();
    StepSeconds(2.0f);
    EXPECT_TRUE(s.IsEmitting()) << "a looping system goes on past its duration";
    EXPECT_EQ(20, s.ParticleCount()) << "never more than the maximum";
}

TEST_F(ParticleTest, ChildrenFollowUnlessToldOtherwise) {
    ParticleSystem& parent = MakeSystem("Cannon");
    ParticleSystem& child = MakeSystem("Mist");
    child.Transform().SetParent(&parent.Transform());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    // Passing false limits the call to this system. The plain Stop below still reaches the child,
    // although the parent has already been stopped.
    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_FALSE(parent.IsPlaying());
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    child.GameObject().SetActive(false);
    parent.Play();
    EXPECT_FALSE(child.IsPlaying()) << "inactive children are left alone";
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheSystemAndWorldParticlesStayBehind) {
    struct Case {
        ParticleSimulationSpace space;
        float expectedX;
    } cases[] = {{ParticleSimulationSpace::Local, 100.0f}, {ParticleSimulationSpace::World, 0.0f}};
    for (const Case& c : cases) {
        ParticleSystem& s = MakeSystem();
        s.Main().simulationSpace = c.space;
        // Without speed the particle stays where it was emitted, so any change in its world
        // position comes from moving the system.
        s.Main().startSpeed = 0.0f;
        s.Emit(1);
        s.Transform().SetPosition({100, 0, 0});
        Step();
        EXPECT_NEAR(c.expectedX, s.WorldPosition(s.Particles()[0]).x, 1e-4f);
        Destroy(&s.GameObject());
    }
}

TEST_F(ParticleTest, GravityPullsByTheModifierAndTurnedSystemsEmitAlongTheirForward) {
    ParticleSystem& s = MakeSystem();
    s.Transform().SetEulerAngles({0, 90, 0});
    s.Main().gravityModifier = 0.5f;
    s.Main().simulationSpace = ParticleSimulationSpace::World;
    s.Emit(1);
    StepSeconds(1.0f);
    const Particle& p = s.Particles()[0];
    EXPECT_NEAR(10.0f, p.velocity.x, 1e-3f) << "forward of a system turned by 90 degrees is +X";
    // After one second the velocity equals gravity times the modifier, and the sideways speed is
    // untouched by it.
    EXPECT_NEAR(Physics::Gravity().y * 0.5f, p.velocity.y, 1e-3f);
    EXPECT_NEAR(10.0f, p.position.x, 1e-2f);
}

TEST_F(ParticleTest, TheScalingModeDecidesWhichScaleSizesTake) {
    struct Case {
        ParticleScalingMode mode;
        float size;
    } cases[] = {{ParticleScalingMode::Hierarchy, 6.0f}, {ParticleScalingMode::Local, 3.0f}, {ParticleScalingMode::Shape, 1.0f}};
    GameObject* vehicle = GameObject::Create("Vehicle");
    vehicle->Transform().SetLocalScale(glm::vec3(2.0f));
    for (const Case& c : cases) {
        ParticleSystem& s = MakeSystem();
        s.Transform().SetParent(&vehicle->Transform(), false);
        // The local scale is set after parenting, so it is exactly 3 under a parent of 2.
        // Hierarchy multiplies both to 6, Local takes 3 and Shape leaves the size at 1.
        s.Transform().SetLocalScale(glm::vec3(3.0f));
        s.Main().scalingMode = c.mode;
        s.Emit(1);
        // Checked without a step in between: the scale is already in the size when the particle is
        // emitted.
        EXPECT_FLOAT_EQ(c.size, s.Particles()[0].size);
        Destroy(&s.GameObject());
    }
}

TEST_F(ParticleTest, DeactivationClearsAndReactivationPlaysOnAwake) {
    ParticleSystem& s = MakeSystem();
    // The system is already active, so this setting only matters at the reactivation below; the
    // first run needs its own Play.
    s.Main().playOnAwake = true;
    s.Play();
    StepSeconds(0.5f);
    s.GameObject().SetActive(false);
    EXPECT_EQ(0, s.ParticleCount());
    EXPECT_TRUE(s.IsStopped());
    s.GameObject().SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
}

}  // namespace
}  // namespace Engine
