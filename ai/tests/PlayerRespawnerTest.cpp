/*
 * Plays deaths and arrests of the player against a respawner and checks when, where and in what
 * condition he comes back. The fixture builds the player, the spawn positions, the screens and the
 * wanted level, then the respawner, and subscribes a witness to the bus. The witness copies the
 * state at the moment the respawn is announced, so the tests judge what a listener finds and not
 * what later frames make of it. A test starts things with Kill or SetBusted, steps game time and
 * compares the witness and the active screen with the expected delays.
 */
#include <any>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "ai/PlayerRespawner.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/BasicPanel.h"
#include "gui/PanelsManager.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/RagdollInteractor.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"

namespace App::AI {
namespace {

using GUI::PanelType;

// The two places are about 61 m apart and both far from the origin, so a distance under 0.01 m
// shows which one was used and that the player was moved at all.
const glm::vec3 HospitalAt{30.0f, 0.0f, 5.0f};
const glm::vec3 PoliceAt{-30.0f, 0.0f, -5.0f};

// What a listener of the bus finds when the respawn is announced.
struct RespawnWitness {
    // These three are borrowed from the scene and dereferenced in OnRespawned, so they have to be
    // set before the subscription can deliver anything.
    Engine::GameObject* player = nullptr;
    GUI::PanelsManager* panels = nullptr;
    Player::CrimeManager* crime = nullptr;
    int afterRespawnRaised = 0;
    int diedMessages = 0;
    // The senders are kept as std::any; reading them back needs the exact type PlayerRespawner*,
    // and any_cast throws on another type or when no message came.
    std::any diedSender;
    std::any respawnedSender;
    struct Seen {
        glm::vec3 position;
        glm::quat rotation;
        float health;
        int stars;
        bool busted;
        bool standUpBlocked;
        bool gamePanelShown;
        int afterRespawnRaised;
    };
    // Empty until a respawn is announced, which lets a test ask whether it has happened yet. A
    // later announcement overwrites the earlier one.
    std::optional<Seen> seen;

    void OnDied(const std::any& sender, const std::any&) {
        ++diedMessages;
        diedSender = sender;
    }
    void OnRespawned(const std::any& sender, const std::any&) {
        respawnedSender = sender;
        // Everything is copied by value, because the player and the screens go on changing. The
        // last value records how often AfterRespawn had been raised by then, which gives the order
        // of the two notices.
        seen = Seen{player->Transform().Position(),
                    player->Transform().Rotation(),
                    player->GetComponent<Health>()->GetCurrentHealth(),
                    crime->StarCount(),
                    crime->Busted(),
                    player->GetComponent<Player::RagdollInteractor>()->standUpBlocked,
                    panels->CompareActivePanel(PanelType::Game),
                    afterRespawnRaised};
    }
};

// The player, the two spawn positions, the game, Dead and Busted screens, the wanted level, then the respawner.
class PlayerRespawnerTest : public Testing::PlayerTestScene {
protected:
    PlayerRespawnerTest() {
        player = SpawnPlayer();
        Engine::GameObject::Create("Hospital")->SetTag(Tags::HospitalSpawnPosition);
        Engine::FindWithTag(Tags::HospitalSpawnPosition)->Transform().SetPosition(HospitalAt);
        Engine::GameObject::Create("Police")->SetTag(Tags::PoliceSpawnPosition);
        Engine::FindWithTag(Tags::PoliceSpawnPosition)->Transform().SetPosition(PoliceAt);
        Engine::GameObject::Create("SharedGui")->AddComponent<GUI::SharedGui>();
        Engine::GameObject* screens = Engine::GameObject::Create("Screens");
        // The screens stay inactive while they are put together, so they are switched on with
        // panelType and roots already filled in.
        screens->SetActive(false);
        for (PanelType type : {PanelType::Game, PanelType::Dead, PanelType::Busted})
            Engine::GameObject::Create("Panel", &screens->Transform())->AddComponent<GUI::BasicPanel>()->panelType =
                type;
        panels = screens->AddComponent<GUI::PanelsManager>();
        panels->roots.emplace_back(screens);
        screens->SetActive(true);
        Engine::GameObject* crimeHolder = Engine::GameObject::Create("CrimeManager");
        // Kept inactive for the same reason: the thresholds have to be in place before the manager
        // is switched on.
        crimeHolder->SetActive(false);
        crime = crimeHolder->AddComponent<Player::CrimeManager>();
        // The tests set a crime value of 250, above two of these thresholds, so that there is a
        // wanted level for the respawn to clear.
        crime->criminalityTresholds = {100.0f, 200.0f, 300.0f, 400.0f};
        crimeHolder->SetActive(true);
        // Created last, when the tagged positions, the screens and the wanted level already exist.
        respawner = Engine::GameObject::Create("PlayerRespawner")->AddComponent<PlayerRespawner>();
        respawner->AfterRespawn.Add([this] { ++witness.afterRespawnRaised; });
        witness.player = player;
        witness.panels = panels;
        witness.crime = crime;
        ServiceLocator::SubscibeMessage(MessageID::Player::Died, &witness,
                                        MessageCallback(witness, &RespawnWitness::OnDied));
        ServiceLocator::SubscibeMessage(MessageID::Player::Respawned, &witness,
                                        MessageCallback(witness, &RespawnWitness::OnRespawned));
        // One frame passes before the test body, so a test works with a scene that has already
        // run.
        Step();
    }

    Health& PlayerHealth() const { return *player->GetComponent<Health>(); }

    Engine::GameObject* player = nullptr;
    GUI::PanelsManager* panels = nullptr;
    Player::CrimeManager* crime = nullptr;
    PlayerRespawner* respawner = nullptr;
    RespawnWitness witness;
};

// A death is told at once, the Dead screen follows 3 s later and the respawn 3 s after that, at the hospital:
// the player in full health facing as before, the stars gone, the game screen back, the bus told last.
TEST_F(PlayerRespawnerTest, ADeathShowsTheDeadScreenThenRespawnsAtTheHospital) {
    crime->SetCrime(250.0f);
    // A turn of 70 degrees makes a lost facing visible. The dot product of two unit quaternions is
    // the cosine of half the angle between them, so a player reset to no rotation would give cos
    // 35, about 0.82, instead of 1.
    player->Transform().SetRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::quat facing = player->Transform().Rotation();
    PlayerHealth().Kill(0);
    // No step lies between the kill and this check, so the message has to go out during the kill
    // itself.
    EXPECT_EQ(witness.diedMessages, 1);
    EXPECT_EQ(std::any_cast<PlayerRespawner*>(witness.diedSender), respawner);
    // The steps bracket both moments: they stop at 2.9 and 3.1 s around the Dead screen, then at
    // 5.9 and 6.1 s around the respawn.
    StepSeconds(2.9f);
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Game));
    StepSeconds(0.2f);
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Dead));
    StepSeconds(2.8f);
    EXPECT_FALSE(witness.seen) << "respawned before the Dead screen had its 3 s";
    StepSeconds(0.2f);
    ASSERT_TRUE(witness.seen);
    EXPECT_EQ(std::any_cast<PlayerRespawner*>(witness.respawnedSender), respawner);
    EXPECT_LT(glm::distance(witness.seen->position, HospitalAt), 0.01f);
    EXPECT_NEAR(glm::dot(witness.seen->rotation, facing), 1.0f, 1e-4f) << "the respawn turned the player";
    EXPECT_EQ(witness.seen->health, 1.0f);
    EXPECT_EQ(witness.seen->stars, 0);
    EXPECT_EQ(crime->CriminalityValue(), 0.0f);
    EXPECT_TRUE(witness.seen->gamePanelShown);
    EXPECT_EQ(witness.seen->afterRespawnRaised, 1) << "AfterRespawn comes before the bus message";
    EXPECT_FALSE(PlayerHealth().Dead());
    // Longer than the 6 s a whole death takes, so a second respawn started by the first would show
    // up in the count.
    StepSeconds(7.0f);
    EXPECT_EQ(witness.afterRespawnRaised, 1) << "one death, one respawn";
}

// An arrest respawns at the police station 3 s later and never shows the Dead screen; a death with an arrest
// before the respawn ends there too, at the time the death set, whether the arrest came while the Dead screen
// was pending (which starts the wait over) or while the respawn was pending (which does not). One respawn
// settles everything pending: a death during an arrest's wait brings no Dead screen or second respawn after it.
TEST_F(PlayerRespawnerTest, EachCaseRespawnsOnceAtItsTimeAndPlace) {
    // A negative time marks an event that does not happen, and below also a respawn that has not
    // been seen yet.
    constexpr float Never = -1.0f;
    const struct {
        const char* name;
        float dieAfter;
        float arrestAfter;
        float respawnAfter;
        glm::vec3 at;
        bool deadScreen;
    } cases[] = {{"arrest alone", Never, 0.0f, 3.0f, PoliceAt, false},
                 {"arrest while the Dead screen is pending", 0.0f, 1.0f, 6.0f, PoliceAt, true},
                 {"arrest while the respawn is pending", 0.0f, 4.0f, 6.0f, PoliceAt, true},
                 {"death alone", 0.0f, Never, 6.0f, HospitalAt, true},
                 {"death while the arrest's respawn is pending", 1.0f, 0.0f, 3.0f, PoliceAt, false}};
    // The cases overlap different waits. An arrest 1 s after a death moves the Dead screen from 3
    // to 4 s but leaves the respawn at 6 s; an arrest at 4 s does not push it to 7 s. A death 1 s
    // after an arrest would bring the Dead screen at 4 s, but the respawn at 3 s comes first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->Transform().SetPosition({0.0f, 0.0f, 0.0f});
        crime->SetCrime(250.0f);
        witness.seen.reset();
        // The cases share one fixture and the counter runs on, so each case compares against its
        // own starting value.
        const int respawnsBefore = witness.afterRespawnRaised;
        const float start = Engine::Time::GameTime();
        // True once per event, on the first frame at or after its time; done remembers that it has
        // fired. The Never test is needed because an elapsed time of 0 is not below -1 and the
        // event would fire at once. The 1e-4 absorbs rounding in the clock, which could otherwise
        // delay an event by a frame.
        const auto due = [&](float after, bool& done) {
            if (done || after == Never || Engine::Time::GameTime() - start < after - 1e-4f) return false;
            return done = true;
        };
        bool died = false, arrested = false, deadShown = false;
        float respawnedAfter = Never;
        // Twice the longest expected delay, so a second respawn or a late Dead screen still falls
        // inside the case.
        while (Engine::Time::GameTime() - start < 12.0f) {
            if (due(c.dieAfter, died)) PlayerHealth().Kill(0);
            if (due(c.arrestAfter, arrested)) {
                crime->SetBusted(true);
                // Checked before the step: the arrest has to bring up its screen at once.
                EXPECT_TRUE(panels->CompareActivePanel(PanelType::Busted));
            }
            Step();
            // Remembered across frames, because the Dead screen has given way to the game screen
            // by the end of the case.
            deadShown = deadShown || panels->CompareActivePanel(PanelType::Dead);
            // Takes the first frame with an announcement, so a repeated one would not shift the
            // measured time.
            if (witness.seen && respawnedAfter == Never) respawnedAfter = Engine::Time::GameTime() - start;
        }
        ASSERT_TRUE(witness.seen);
        // The slack is three frames at 60 a second, far less than the 3 s between the expected
        // times.
        EXPECT_NEAR(respawnedAfter, c.respawnAfter, 0.05f);
        EXPECT_EQ(witness.afterRespawnRaised - respawnsBefore, 1);
        EXPECT_LT(glm::distance(witness.seen->position, c.at), 0.01f);
        EXPECT_EQ(deadShown, c.deadScreen);
        EXPECT_FALSE(witness.seen->busted);
        EXPECT_FALSE(witness.seen->standUpBlocked) << "the arrest kept the player down";
        EXPECT_EQ(witness.seen->stars, 0);
        EXPECT_EQ(witness.seen->health, 1.0f);
        EXPECT_TRUE(witness.seen->gamePanelShown);
        // The snapshot above shows the game screen at the announcement; this one shows that
        // nothing pending replaced it by the end of the 12 s.
        EXPECT_TRUE(panels->CompareActivePanel(PanelType::Game));
    }
}

}  // namespace
}  // namespace App::AI
