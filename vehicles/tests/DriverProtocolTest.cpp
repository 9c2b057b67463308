/*
 * Drives characters into a car, through the ride and out again, and checks what the car, the
 * character, the camera, the screens and the message counters show at each stage. An entry begins
 * with Run and is complete when Seat succeeds; an exit begins with Stop, a kick or another
 * character's entry and is over when Running turns false. Walking in and stepping out take many
 * frames, so the tests step the scene until a condition holds or a time limit runs out. The
 * fixture spawns the player first, and tests that need a car then place it relative to him.
 */
#include <any>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/health/Health.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/BasicPanel.h"
#include "gui/PanelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/RagdollHelper.h"
#include "player/camera/TramonCamera.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "special_vehicles/HelicopterDriver.h"
#include "vehicles/CarDriver.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::Vehicles {
namespace {

// Counts rather than flags, so that a notice sent twice for one ride shows up as 2.
struct MessageCounts {
    int enters = 0;
    int leaves = 0;
};
// Static because the subscribed handlers are plain function pointers and cannot capture the
// fixture. The counts therefore outlive a single test.
MessageCounts& Heard() {
    static MessageCounts counts;
    return counts;
}

// Keeps an AI human's locomotion stepping, standing, as his brain would: his ground check runs there.
class StandStill : public Engine::Behaviour {
public:
    // The zero move is asked for on each physics step because the ground check is part of Move.
    // While the control is disabled the step asks nothing of it.
    void FixedUpdate() override {
        auto* control = GetComponent<Player::CharacterControl>();
        if (control->IsEnabled()) control->Move({}, false, false, false, {0, 0, 1}, Engine::Time::FixedDeltaTime());
    }
};

// The player at the origin on flat ground with the follow camera, the game and vehicle screens, and a car
// whose driver's handle is where he stands.
class DriverProtocolTest : public Testing::PlayerTestScene {
protected:
    DriverProtocolTest() {
        BuildScreens();
        player = SpawnPlayer();
        driver = player->GetComponent<CarDriver>();
        // Cleared before subscribing, since an earlier test in the same process may have left
        // counts behind.
        Heard() = {};
        ServiceLocator::SubscibeMessage(MessageID::Player::VehicleEnter, &Heard(),
                                        MessageCallback(+[](const std::any&, const std::any&) { ++Heard().enters; }));
        ServiceLocator::SubscibeMessage(MessageID::Player::VehicleLeave, &Heard(),
                                        MessageCallback(+[](const std::any&, const std::any&) { ++Heard().leaves; }));
    }

    // The switcher stays inactive until both screens are its children and it is listed among the
    // manager's roots. Activated any earlier, the manager could start up with screens missing.
    void BuildScreens() {
        auto* switcher = Engine::GameObject::Create("Panels");
        switcher->SetActive(false);
        for (GUI::PanelType type : {GUI::PanelType::Game, GUI::PanelType::Vehicle}) {
            auto* screen = Engine::GameObject::Create("Screen", &switcher->Transform());
            screen->AddComponent<GUI::BasicPanel>()->panelType = type;
        }
        panels = switcher->AddComponent<GUI::PanelsManager>();
        panels->roots.emplace_back(switcher);
        switcher->SetActive(true);
    }

    // A car whose driver's handle stands at `handleAt`, facing the car.
    VehicleComponents* CarWithHandleAt(glm::vec3 handleAt, bool complete = true) {
        // The fixture car's handle lies 1.4 m to -X and 0.4 m to +Z of its origin, so the origin
        // is shifted the other way. A handle wanted at (0.3, 0, 0.2) puts the car at (1.7, 0,
        // -0.2).
        VehicleComponents* car = Testing::MakeFixtureCar(handleAt + glm::vec3(1.4f, 0.0f, -0.4f), complete);
        Step(3);  // the handle sensor marks it
        return car;
    }

    // Another humanoid able to drive a car, on foot at `at`.
    Engine::GameObject* MakeAiDriver(glm::vec3 at) {
        Engine::GameObject* human = Engine::Instantiate(Testing::TestHumanoid(), at);
        human->SetActive(false);
        human->AddComponent<VehicleHandleSensor>();
        human->AddComponent<CarDriver>();
        human->AddComponent<StandStill>();
        human->SetActive(true);
        return human;
    }

    // Looks before each step, so a condition that already holds costs no frame, and once more
    // after the last step. Time is counted at 60 frames a second: 8 seconds allow 480 steps. The
    // condition runs once per frame, which lets callers also use it to record things that happen
    // only in passing.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Waits for an entry that the caller has already started. Both sides must agree: the driver
    // says he sits, and the car names him as its driver. Vehicle() is dereferenced only after the
    // first check has passed.
    bool Seat(CarDriver& who) {
        return StepUntil([&] { return who.SittingInVehicle() && who.Vehicle()->driver.Get() == &who.Transform(); },
                         8.0f);
    }

    bool Kinematic(const Engine::GameObject& who) const { return who.GetComponent<Engine::Rigidbody>()->IsKinematic(); }
    // On foot means all three together: capsule on, control on, body not kinematic. Expecting
    // false is the weaker check, as it passes when just one of them is off.
    bool BodyOn(const Engine::GameObject& who) const {
        return who.GetComponent<Engine::CapsuleCollider>()->IsEnabled() &&
               who.GetComponent<Player::CharacterControl>()->IsEnabled() && !Kinematic(who);
    }

    // These point at scene objects and are filled in by the constructor; the fixture deletes none
    // of them.
    GUI::PanelsManager* panels = nullptr;
    Engine::GameObject* player = nullptr;
    CarDriver* driver = nullptr;
};

// The handle is about 0.36 m from the player, so there is a short approach. The checks right after
// Run cover what must be true before any frame passes: door reserved, body switched off, player
// parented to the seat.
TEST_F(DriverProtocolTest, ThePlayerWalksToTheHandleOpensTheDoorSitsDownAndTakesTheCar) {
    VehicleComponents* car = CarWithHandleAt(player->Transform().Position() + glm::vec3(0.3f, 0.0f, 0.2f));
    int beforeRun = 0;
    driver->BeforeRun.Add([&] { ++beforeRun; });
    driver->Run(false, false, false);

    ASSERT_TRUE(driver->Running());
    EXPECT_EQ(beforeRun, 1);
    EXPECT_EQ(Heard().enters, 1) << "sent when the approach starts";
    EXPECT_EQ(car->doorReservator->Reservator(), &player->Transform());
    EXPECT_FALSE(BodyOn(*player));
    EXPECT_EQ(player->Transform().Parent(), car->sitPoint.Get());

    // Latched on every frame of the wait, because they are passing events: by the time he is
    // seated the door is closed again, and a single look at the end would miss that it ever
    // opened.
    bool doorOpened = false, openSound = false, closeSound = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            doorOpened = doorOpened || car->door->LocalEulerAngles().y > 40.0f;
            openSound = openSound || car->carSounds->openDoor->ClipStarted();
            closeSound = closeSound || car->carSounds->closeDoor->ClipStarted();
            return driver->SittingInVehicle() && car->driver;
        },
        8.0f));
    EXPECT_TRUE(doorOpened);
    EXPECT_TRUE(openSound);
    EXPECT_TRUE(closeSound);
    EXPECT_EQ(car->driver.Get(), &player->Transform());
    EXPECT_EQ(car->vehicleModesHandler->Mode(), VehicleMode::Player);
    EXPECT_TRUE(car->GetComponent<Testing::FixtureDrive>()->IsControlEnabled());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Vehicle));
    EXPECT_EQ(Engine::FindObjectOfType<Camera::TramonCamera>()->Mode(), Camera::TramonCameraMode::Vehicle);
    EXPECT_FALSE(car->doorReservator->Reserved()) << "freed once seated";
    EXPECT_EQ(car->GameObject().Name(), "stolen");
    EXPECT_LT(glm::distance(player->Transform().Position(), car->sitPoint->Position()), 0.05f);
    EXPECT_LT(std::abs(car->door->LocalEulerAngles().y), 1.0f) << "closed from inside";
    EXPECT_EQ(Heard().enters, 1);
    EXPECT_EQ(Heard().leaves, 0);
}

// Stop only begins the exit. The driver keeps Running and holds the door until the animation is
// over, so the release is checked after the wait and not straight after the call.
TEST_F(DriverProtocolTest, GettingOutPlaysTheExitAndReleasesTheCharacterAtTheHandle) {
    VehicleComponents* car = CarWithHandleAt(player->Transform().Position());
    driver->Run(false, false, false);
    ASSERT_TRUE(Seat(*driver));
    int afterStop = 0;
    driver->AfterStop.Add([&] { ++afterStop; });

    driver->Stop();
    EXPECT_EQ(car->doorReservator->Reservator(), &player->Transform()) << "the door is his until he is out";
    EXPECT_TRUE(driver->Running());
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 6.0f));

    EXPECT_EQ(afterStop, 1);
    EXPECT_EQ(Heard().leaves, 1);
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_TRUE(BodyOn(*player));
    EXPECT_EQ(car->driver.Get(), nullptr);
    EXPECT_EQ(car->vehicleModesHandler->Mode(), VehicleMode::Empty);
    EXPECT_FALSE(car->GetComponent<Testing::FixtureDrive>()->IsControlEnabled());
    EXPECT_FALSE(car->doorReservator->Reserved());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    // If a repeated request for the screen already shown were recorded as a change, the previous
    // panel would by now be the game screen too.
    EXPECT_EQ(panels->PreviousPanel()->GetPanelType(), GUI::PanelType::Vehicle)
        << "the close-door frames ask for the game screen again and again";
    EXPECT_EQ(Engine::FindObjectOfType<Camera::TramonCamera>()->Mode(), Camera::TramonCameraMode::Player);
    EXPECT_LT(glm::distance(player->Transform().Position(), car->handleTrigger->Position()), 0.1f);
    EXPECT_LT(std::abs(car->door->LocalEulerAngles().y), 1.0f) << "closed behind him";
    EXPECT_EQ(driver->Vehicle(), car) << "the last vehicle is remembered";
}

// An AI driver holds the car: the player throws him out first; he lands beside the handle, ragdolled.
TEST_F(DriverProtocolTest, EnteringAHeldCarThrowsTheDriverOutBesideTheHandle) {
    VehicleComponents* car = CarWithHandleAt(player->Transform().Position());
    Engine::GameObject* ai = MakeAiDriver({10.0f, 0.0f, 10.0f});
    auto* aiDriver = ai->GetComponent<CarDriver>();
    Step(2);
    // Seats him without the walk or the door, although he stands some 14 m away. The mode is then
    // set by hand to make the car an AI-driven one.
    aiDriver->RunDirectlySitting(*car);
    car->vehicleModesHandler->SetMode(VehicleMode::AI);
    int kickedOut = 0, thrownOut = 0;
    aiDriver->OnKickedOutOffVehicle.Add([&] { ++kickedOut; });
    driver->OnKickOutDriver.Add([&] { ++thrownOut; });
    Step(3);
    ASSERT_TRUE(aiDriver->SittingInVehicle());

    driver->Run(false, false, false);
    EXPECT_TRUE(player->GetComponent<Player::Definition::PlayerAnimatorHandler>()->ThrowOutDriver());
    // Taken while the scene is still undisturbed and used later for the landing spot, half a metre
    // to the left of the handle. Only X and Z are compared, to within 0.3 m, because a ragdoll's
    // height is not fixed.
    const glm::vec3 left = -car->sitPoint->Right();
    ASSERT_TRUE(StepUntil([&] { return !aiDriver->Running(); }, 6.0f));
    EXPECT_EQ(kickedOut, 1);
    EXPECT_EQ(thrownOut, 1);
    EXPECT_TRUE(ai->GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_EQ(ai->Transform().Parent(), nullptr);
    const glm::vec3 landed = car->handleTrigger->Position() + left * 0.5f;
    EXPECT_LT(glm::distance(glm::vec2(ai->Transform().Position().x, ai->Transform().Position().z),
                            glm::vec2(landed.x, landed.z)),
              0.3f);

    // The same Run carries on after the throw-out; the player is not told to enter a second time.
    ASSERT_TRUE(Seat(*driver));
    EXPECT_EQ(car->vehicleModesHandler->Mode(), VehicleMode::Player);
}

// An officer who comes only to pull the driver out throws the player out, then gets back out himself.
TEST_F(DriverProtocolTest, AnOfficerPullsThePlayerOutAndGivesUpTheSeat) {
    VehicleComponents* car = CarWithHandleAt(player->Transform().Position());
    driver->Run(false, false, false);
    ASSERT_TRUE(Seat(*driver));
    Engine::GameObject* officer = MakeAiDriver(car->handleTrigger->Position());
    auto* officerDriver = officer->GetComponent<CarDriver>();
    // The handle is given to his sensor directly, so the test does not depend on the sensor
    // choosing it.
    officer->GetComponent<VehicleHandleSensor>()->SetTargetHandle(car->handleTrigger.Get());
    Step(3);

    // The player's own entries pass three falses; the two trues here make this the run that pulls
    // the driver out and leaves the seat empty.
    officerDriver->Run(true, true, false);
    ASSERT_TRUE(officerDriver->Running());
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 6.0f)) << "the player is still seated";
    EXPECT_TRUE(player->GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_EQ(Heard().leaves, 1);
    // Watched on each frame until he is done, since at the end he is out of the car either way and
    // a brief sitting would go unnoticed.
    bool seated = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            seated = seated || officerDriver->SittingInVehicle();
            return !officerDriver->Running();
        },
        8.0f));
    EXPECT_FALSE(seated) << "he gets back out without sitting down";
    EXPECT_EQ(car->driver.Get(), nullptr);
    EXPECT_EQ(car->vehicleModesHandler->Mode(), VehicleMode::Empty);
    EXPECT_FALSE(car->doorReservator->Reserved());
}

// Damage kicks the seated player out forward of his handle: released, ragdolled, back to the game screen.
TEST_F(DriverProtocolTest, KickingThePlayerOutReleasesHimForwardOfTheHandle) {
    VehicleComponents* car = CarWithHandleAt(player->Transform().Position());
    driver->Run(false, false, false);
    ASSERT_TRUE(Seat(*driver));
    // Worked out before the kick, which moves the player and may turn him. With the handle at the
    // origin and the player facing +Z this is (0, 1, 2).
    const glm::vec3 expected = car->handleTrigger->Position() + player->Transform().Forward() * 2.0f +
                               player->Transform().Up() * 1.0f;

    // No frame is stepped from here on: unlike Stop, a kick has to complete the whole release
    // within the call. It returns the driver it removed.
    EXPECT_EQ(car->KickOffCurrentDriver(true, true), driver);
    EXPECT_FALSE(driver->Running());
    EXPECT_LT(glm::distance(player->Transform().Position(), expected), 0.05f);
    EXPECT_TRUE(player->GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_EQ(Heard().leaves, 1);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_EQ(car->driver.Get(), nullptr);
    EXPECT_EQ(car->KickOffCurrentDriver(true, true), nullptr) << "nobody left to kick out";
}

// A reservation blocks both directions. The other character can hold the door from 14 m away, for
// what counts is whose transform is registered and not where he stands. A refused Run must leave
// no trace, neither BeforeRun nor the enter message.
TEST_F(DriverProtocolTest, ADoorInUseByAnotherCharacterKeepsTheOthersOut) {
    VehicleComponents* car = CarWithHandleAt(player->Transform().Position());
    Engine::GameObject* other = MakeAiDriver({10.0f, 0.0f, 10.0f});
    car->doorReservator->Reserve(&other->Transform());
    int beforeRun = 0;
    driver->BeforeRun.Add([&] { ++beforeRun; });

    driver->Run(false, false, false);
    EXPECT_FALSE(driver->Running());
    EXPECT_EQ(beforeRun, 0);
    EXPECT_EQ(Heard().enters, 0);

    // Seated, he cannot leave through a door someone else is using; he may ask again once it is free.
    car->doorReservator->ReleaseReservation(&other->Transform());
    driver->Run(false, false, false);
    ASSERT_TRUE(Seat(*driver));
    // Possible only because the player gave up his own reservation on sitting down. The three
    // seconds that follow are ample for an exit, so still being seated means that Stop was
    // refused.
    car->doorReservator->Reserve(&other->Transform());
    driver->Stop();
    StepSeconds(3.0f);
    EXPECT_TRUE(driver->SittingInVehicle());
    car->doorReservator->ReleaseReservation(&other->Transform());
    driver->Stop();
    EXPECT_TRUE(StepUntil([&] { return !driver->Running(); }, 6.0f));
}

// A car built without its modes switch and door sounds is still entered and driven, with one warning.
TEST_F(DriverProtocolTest, ACarWithoutModesSwitchOrDoorSoundsIsDrivenWithOneWarning) {
    VehicleComponents* car = CarWithHandleAt(player->Transform().Position(), false);
    driver->Run(false, false, false);
    ASSERT_TRUE(Seat(*driver));
    // Another second of driving, so that a warning repeated per frame would push the count above
    // one.
    StepSeconds(1.0f);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning,
                              "Car 'Car' is driven without its VehicleModesHandler and CarSounds."));
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Vehicle));
    driver->Stop();
    EXPECT_TRUE(StepUntil([&] { return !driver->Running(); }, 6.0f));
    EXPECT_EQ(car->driver.Get(), nullptr);
}

// He is seated before any damage is done, so the whole loss falls within his drive. With a maximum
// of 100, losing 10 is not enough and losing 11 is: the comparison is strict.
TEST_F(DriverProtocolTest, AnAiDriverBailsOutOnlyAfterLosingMoreThanATenthOfTheCarsHealth) {
    VehicleComponents* car = CarWithHandleAt({20.0f, 0.0f, 0.0f});
    auto* health = car->GameObject().AddComponent<Health>();
    car->health = health;
    Engine::GameObject* ai = MakeAiDriver({10.0f, 0.0f, 10.0f});
    auto* aiDriver = ai->GetComponent<CarDriver>();
    Step();
    aiDriver->RunDirectlySitting(*car);
    Step(3);
    const float tenth = health->MaxHealth() * 0.1f;
    health->ApplyDamage(tenth, 1, nullptr);
    EXPECT_FALSE(aiDriver->ReceivedEnoughDamage()) << "exactly a tenth";
    health->ApplyDamage(1.0f, 1, nullptr);
    EXPECT_TRUE(aiDriver->ReceivedEnoughDamage());

    driver->RunDirectlySitting(*car);
    EXPECT_FALSE(driver->ReceivedEnoughDamage()) << "never the player";
}

// The pilot leaves only by landing; once the landing has switched the helicopter off he steps out, and his
// animation leaves the seat with him.
TEST_F(DriverProtocolTest, TheHelicoptersUseFlagIsClearedWhenItsLandingEnds) {
    auto* pilot = player->GetComponent<SpecialVehicles::HelicopterDriver>();
    auto* animation = player->GetComponent<Player::Definition::PlayerAnimatorHandler>();
    Board(*player, *pilot, VehicleType::Helicopter);
    ASSERT_TRUE(animation->UseHelicopter());
    // One request is enough: the test steps through the landing without calling Stop again.
    pilot->Stop();
    StepSeconds(3.5f);
    EXPECT_FALSE(pilot->Running());
    EXPECT_FALSE(animation->UseHelicopter());
    EXPECT_TRUE(BodyOn(*player));
}

// A pooled character reused while on foot is released all the same: the leave notice still goes out.
TEST_F(DriverProtocolTest, ResettingACharacterOnFootStillRaisesTheRelease) {
    int afterStop = 0;
    driver->AfterStop.Add([&] { ++afterStop; });
    // The driver has never run here, so the release cannot hinge on a ride being under way. The
    // effects are checked without a step and must come from the call itself.
    driver->ResetStates();
    EXPECT_EQ(afterStop, 1);
    EXPECT_EQ(Heard().leaves, 1);
    EXPECT_FALSE(driver->Running());
}

}  // namespace
}  // namespace App::Vehicles
