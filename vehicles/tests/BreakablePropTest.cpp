/*
 * Checks how breakable lamps react to car collisions, laser touches and explosion calls: whether
 * they come loose, are replaced, announce the break, fly off at the right speed and vanish on
 * time. Each lamp starts kinematic, so a cleared kinematic flag is the sign that its body was let
 * go. Cars drive along z while the break throws lamps along x, which keeps the fly-off speed apart
 * from the push of the car itself. Objects that may be destroyed are watched through Engine::Ref
 * handles, taken while they still exist and false once they are gone.
 */
#include <memory>

#include <gtest/gtest.h>

#include "combat/BreakableItem.h"
#include "combat/BreakableItemInstantiate.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/testing/EngineTest.h"

namespace App::Vehicles {
namespace {

constexpr float LampMass = 100.0f;

// Props in a world without gravity, seen by a main camera that faces +x, so that whatever flies off along the
// camera's facing moves along x.
class BreakablePropTest : public Engine::EngineTest {
protected:
    // A yaw of 90 degrees turns the camera from +z to +x. The fly-off checks read Velocity().x, so
    // they depend on this angle.
    BreakablePropTest() {
        Tags::DeclareAll();
        auto* camera = Engine::GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        camera->Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    }

    // A standing lamp: a kinematic body until something breaks it.
    template <class Kind>
    Kind& Lamp(const char* name, const glm::vec3& at) {
        // Body and collider go on before the Kind component, so both are already there when it is
        // added. Gravity is off, so a lamp that comes loose stays at its height and its speed
        // changes through hits and pushes alone.
        auto* lamp = Engine::GameObject::Create(name);
        lamp->SetTag(Tags::Lamp);
        lamp->Transform().SetPosition(at);
        auto* body = lamp->AddComponent<Engine::Rigidbody>();
        body->SetMass(LampMass);
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        lamp->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 4.0f, 0.3f});
        return *lamp->AddComponent<Kind>();
    }
    // A vehicle 1.5 m short of the point, driving at it along +z.
    Engine::Rigidbody& Vehicle(const glm::vec3& target, float mass, float speed) {
        // The car's box reaches 1 m ahead of its centre, so its nose starts at z = -0.5 against
        // the lamp's near face at -0.15. That 0.35 m gap takes about 0.12 s at 3 m/s, well within
        // the one second the tests run.
        auto* car = Engine::GameObject::Create("Car");
        car->SetTag(Tags::Vehicle);
        car->Transform().SetPosition(target - glm::vec3(0.0f, 0.0f, 1.5f));
        car->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 1.0f, 2.0f});
        auto* body = car->AddComponent<Engine::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        body->SetVelocity({0.0f, 0.0f, speed});
        return *body;
    }
    // Dereferences without a check, so the prop must still exist and carry a Rigidbody.
    static Engine::Rigidbody& BodyOf(Engine::Component& prop) { return *prop.GetComponent<Engine::Rigidbody>(); }

    // The broken replacement: a loose body that can be heard.
    const std::shared_ptr<Engine::Template> brokenLamp =
        std::make_shared<Engine::Template>("BrokenLamp", [](Engine::GameObject& root) {
            // Same mass as the intact lamp, so the same fly-off formula holds for both. It has no
            // collider, so a car that drives on passes through it and cannot change its speed.
            auto* body = root.AddComponent<Engine::Rigidbody>();
            body->SetMass(LampMass);
            body->SetUseGravity(false);
        });
};

TEST_F(BreakablePropTest, AVehicleBreaksALampOnlyAboveTheMomentumThresholdAndTanksCountAnEighth) {
    struct Case {
        const char* name;
        float mass;
        float speed;
        bool tankObject;
        bool breaks;
        float flyOff;  // along the camera's facing: momentum / 50 over the lamp's mass
    };
    // A momentum of exactly 1000 × 3.0 = 3000 leaves the lamp standing, while 3100 breaks it and
    // gives 3100 / 50 / 100 = 0.62 m/s. For a tank prop the momentum counts an eighth: 3100
    // becomes 387.5 and fails, while 8000 × 3.1 / 8 is 3100 again. The last row's 100000 is capped
    // at 40000, which gives 8 m/s.
    const Case cases[] = {
        {"at the threshold", 1000.0f, 3.0f, false, false, 0.0f},
        {"above it", 1000.0f, 3.1f, false, true, 3100.0f / 50.0f / LampMass},
        {"tank prop, car", 1000.0f, 3.1f, true, false, 0.0f},
        {"tank prop, tank", 8000.0f, 3.1f, true, true, 3100.0f / 50.0f / LampMass},
        {"heavy and fast: capped", 5000.0f, 20.0f, false, true, 40000.0f / 50.0f / LampMass},
    };
    struct Placed {
        BreakableItem* lamp;
        int heard = 0;
    };
    std::vector<Placed> placed;
    float x = 0.0f;
    for (const Case& c : cases) {
        auto& lamp = Lamp<BreakableItem>(c.name, {x, 0.0f, 0.0f});
        lamp.tankObject = c.tankObject;
        Vehicle({x, 0.0f, 0.0f}, c.mass, c.speed);
        placed.push_back({&lamp});
        // All cases run together in one world; 20 m between them keeps each car away from the
        // other lamps.
        x += 20.0f;
    }
    // The handlers keep references to elements of the vector, so they are added only after the
    // last push_back. A later one could reallocate the storage and leave them dangling.
    for (Placed& p : placed) p.lamp->Breaked.Add([&p](BreakableItem&) { ++p.heard; });
    StepSeconds(1.0f);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Case& c = cases[i];
        BreakableItem& lamp = *placed[i].lamp;
        EXPECT_EQ(lamp.broken, c.breaks) << c.name;
        EXPECT_EQ(placed[i].heard, c.breaks ? 1 : 0) << c.name;
        EXPECT_EQ(BodyOf(lamp).IsKinematic(), !c.breaks) << c.name;
        // The car, driving on, rubs a little of the lamp's flight off.
        EXPECT_NEAR(BodyOf(lamp).Velocity().x, c.flyOff, 0.02f * c.flyOff + 0.01f) << c.name;
    }
    // Case 1 broke and case 0 did not, so one handle must expire and the other must outlive the
    // same wait.
    Engine::Ref<Engine::GameObject> loose = &placed[1].lamp->GameObject();
    Engine::Ref<Engine::GameObject> standing = &placed[0].lamp->GameObject();
    // This brings the clock to 29.5 s. The hit came about 0.11 s in (0.35 m at 3.1 m/s), so
    // removal is due near 30.1 s, between this check and the one at 30.5 s.
    StepSeconds(28.5f);
    EXPECT_TRUE(loose);
    StepSeconds(1.0f);
    EXPECT_FALSE(loose) << "a broken lamp is gone 30 s after the hit";
    EXPECT_TRUE(standing);
}

TEST_F(BreakablePropTest, ALaserKeepsPushingALooseLampSilentlyAndItGoesThirtySecondsAfterTheFirstTouch) {
    auto& lamp = Lamp<BreakableItem>("Lamp", {0.0f, 0.0f, 0.0f});
    int heard = 0;
    lamp.Breaked.Add([&heard](BreakableItem&) { ++heard; });
    Engine::Ref<Engine::GameObject> object = &lamp.GameObject();
    lamp.OnLaserDamage();
    Step();
    // A laser touch pushes like a momentum of 20000: 20000 / 50 / 100 = 4 m/s. The second touch
    // adds the same again, for 8 m/s.
    EXPECT_NEAR(BodyOf(lamp).Velocity().x, 20000.0f / 50.0f / LampMass, 0.05f);
    StepSeconds(10.0f);
    lamp.OnLaserDamage();
    Step();
    EXPECT_NEAR(BodyOf(lamp).Velocity().x, 2.0f * 20000.0f / 50.0f / LampMass, 0.05f) << "each touch pushes again";
    EXPECT_EQ(heard, 0) << "the laser's break is not announced for this kind";
    // Just over 30 s have now passed since the first touch but only 20 s since the second. If the
    // second touch restarted the countdown, the lamp would still be here.
    StepSeconds(20.0f);
    EXPECT_FALSE(object);
}

TEST_F(BreakablePropTest, AReplacingLampIsSwappedForItsBrokenFormByAStrongHitOrALaserAndAnnouncedOnce) {
    struct Case {
        const char* name;
        float speed;  // of a 1000 kg car; 0: the laser instead
        bool replaced;
        float flyOff;
    };
    // This kind needs more than the plain lamp: 1000 × 4.0 = 4000 is not enough, 4100 is, and
    // gives 4100 / 50 / 100 = 0.82 m/s.
    const Case cases[] = {
        {"hit at the threshold", 4.0f, false, 0.0f},
        {"hit above it", 4.1f, true, 4100.0f / 50.0f / LampMass},
        {"laser", 0.0f, true, 20000.0f / 50.0f / LampMass},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        auto& lamp = Lamp<BreakableItemInstantiate>(c.name, {x, 0.0f, 0.0f});
        lamp.Prefab = brokenLamp;
        int heard = 0;
        lamp.Breaked.Add([&heard](BreakableItemInstantiate&) { ++heard; });
        Engine::Ref<Engine::GameObject> intact = &lamp.GameObject();
        if (c.speed > 0.0f) {
            Vehicle({x, 0.0f, 0.0f}, 1000.0f, c.speed);
            StepSeconds(1.0f);
        } else {
            // The second touch comes before any frame has run and must neither announce the break
            // again nor replace the lamp twice.
            lamp.OnLaserDamage();
            lamp.OnLaserDamage();
            Step();
        }
        EXPECT_EQ(!intact, c.replaced) << c.name;
        EXPECT_EQ(heard, c.replaced ? 1 : 0) << c.name;
        if (c.replaced) {
            // DynamicObject is static and shared by all lamps of this kind. The replacement is
            // destroyed at the end of the case, so that the next case cannot find this one in its
            // place.
            Engine::GameObject* replacement = BreakableItemInstantiate::DynamicObject.Get();
            ASSERT_NE(replacement, nullptr) << c.name;
            EXPECT_NEAR(replacement->Transform().Position().z, 0.0f, 0.3f) << c.name;
            EXPECT_NEAR(replacement->GetComponent<Engine::Rigidbody>()->Velocity().x, c.flyOff, 0.05f) << c.name;
            Engine::DestroyImmediate(replacement);
        }
        x += 20.0f;
    }
}

TEST_F(BreakablePropTest, AReplacingLampWithoutATemplateOnlyComesLooseUnderAStrongHit) {
    auto& lamp = Lamp<BreakableItemInstantiate>("Lamp", {0.0f, 0.0f, 0.0f});
    int heard = 0;
    lamp.Breaked.Add([&heard](BreakableItemInstantiate&) { ++heard; });
    // Without a Prefab, neither the laser nor the explosion may free the body, which the kinematic
    // check after the step confirms.
    lamp.OnLaserDamage();
    lamp.DestroyByForce({0.0f, 0.0f, 100.0f}, 1.0f);
    Step();
    EXPECT_TRUE(BodyOf(lamp).IsKinematic());
    // 1000 × 5 = 5000 is above the 4000 threshold. The hit frees the body, yet the lamp does not
    // count as broken and nothing is announced.
    Vehicle({0.0f, 0.0f, 0.0f}, 1000.0f, 5.0f);
    StepSeconds(1.0f);
    EXPECT_FALSE(BodyOf(lamp).IsKinematic());
    EXPECT_FALSE(lamp.broken);
    EXPECT_EQ(heard, 0);
}

// A replacement that cannot break again is debris: the lamp is gone all the same, and a chain breaks on to its
// last stage.
TEST_F(BreakablePropTest, AnExplosionBreaksAReplacingLampWhateverItsReplacementIs) {
    const auto debris = std::make_shared<Engine::Template>("Debris", [](Engine::GameObject&) {});
    // The stage is itself breakable and names the debris as its own replacement, so the chain runs
    // from lamp to stage to debris. The lambda holds its own copy of the debris pointer.
    const auto breakableStage = std::make_shared<Engine::Template>("Stage", [debris](Engine::GameObject& root) {
        root.AddComponent<BreakableItemInstantiate>()->Prefab = debris;
    });
    for (const auto& prefab : {debris, breakableStage}) {
        auto& lamp = Lamp<BreakableItemInstantiate>("Lamp", {0.0f, 0.0f, 0.0f});
        lamp.Prefab = prefab;
        int heard = 0;
        lamp.Breaked.Add([&heard](BreakableItemInstantiate&) { ++heard; });
        Engine::Ref<Engine::GameObject> intact = &lamp.GameObject();
        lamp.DestroyByForce({0.0f, 0.0f, 100.0f}, 1.0f);
        // A repeated explosion on the same lamp must not raise the count past one.
        lamp.DestroyByForce({0.0f, 0.0f, 100.0f}, 1.0f);
        Step();
        EXPECT_FALSE(intact) << prefab->Name();
        EXPECT_EQ(heard, 1) << prefab->Name();
        EXPECT_EQ(BreakableItemInstantiate::DynamicObject->Name(), "Debris(Clone)") << prefab->Name();
        EXPECT_EQ(Engine::FindObjectsOfType<BreakableItemInstantiate>().size(), 0u) << prefab->Name();
        // Both rounds use the same spot and names, so leftovers are removed before the next round.
        // Either name may be missing, hence the null check.
        for (auto* piece : {Engine::FindObject("Debris(Clone)"), Engine::FindObject("Stage(Clone)")})
            if (piece) Engine::DestroyImmediate(piece);
    }
}

TEST_F(BreakablePropTest, AnExplosionPushesALooseLampByItsMassAndItGoesThirtySecondsLater) {
    struct Case {
        float massModifier;
        float speedAfterOneSecond;  // force × scale / mass × 1 s
    };
    // The expected speeds imply a scale of 50 for a modifier of 0.5 (half the lamp's mass: 100 ×
    // 50 / 100 = 50) and of 1, not 0, for a modifier of 0 (100 × 1 / 100 = 1).
    for (const Case c : {Case{0.5f, 50.0f}, Case{0.0f, 1.0f}}) {
        auto& lamp = Lamp<BreakableItem>("Lamp", {0.0f, 0.0f, 0.0f});
        Engine::Ref<Engine::GameObject> object = &lamp.GameObject();
        lamp.DestroyByForce({100.0f, 0.0f, 0.0f}, c.massModifier);
        Step(2);
        EXPECT_FALSE(BodyOf(lamp).IsKinematic());
        // With a physics step of 0.02 s the first case expects 50 × 0.02 = 1 m/s, give or take
        // 0.5. The tolerance is half a step's gain, so no push at all or a force applied for two
        // steps would both fail.
        EXPECT_NEAR(BodyOf(lamp).Velocity().x, c.speedAfterOneSecond * 0.02f, 0.01f * c.speedAfterOneSecond)
            << c.massModifier << ": one physics step of the force";
        StepSeconds(30.0f);
        EXPECT_FALSE(object) << c.massModifier;
    }
}

}  // namespace
}  // namespace App::Vehicles
