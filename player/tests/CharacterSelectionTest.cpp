/*
 * Checks how the saved character and colour travel from the save data to the player on screen and
 * back. In the menu, PlayerSwitch reads the save, shows one of three characters and writes the
 * choice back on SaveCurrent(); in the game, PlayerCreator reads the same save and instantiates
 * the matching template. Both read it when their object is activated, so a test fills in the save,
 * and whatever else they look up, before that. Results are mostly read through the shared
 * PlayerModel, which must follow the character being shown.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Shader.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerColorManager.h"
#include "player/PlayerController.h"
#include "player/PlayerCreator.h"
#include "player/PlayerModel.h"
#include "player/PlayerSwitch.h"
#include "player/tests/PlayerTestScene.h"

namespace App::Player {
namespace {

// The player with a body renderer and one material per colour: the first character has three colours, the
// second two, the third three.
const Engine::Template& Character(int index) {
    // The differing colour counts let a test ask for a colour that exists on one character and not
    // on another, and tell the second character from the others by its number of materials.
    static const auto make = [](int colours) {
        return Engine::Template("Player", [colours](Engine::GameObject& root) {
            Testing::TestPlayer().Build(root);
            auto* manager = root.AddComponent<PlayerColorManager>();
            manager->_renderer = Engine::GameObject::Create("Body", &root.Transform())->AddComponent<Engine::MeshRenderer>();
            for (int i = 0; i < colours; ++i)
                manager->materials.push_back(std::make_shared<Engine::Material>(Engine::Shader::Find("Standard")));
            // Has to follow the loop: an index outside the material list is ignored, so with the
            // list still empty no colour would be set.
            manager->SetColorIndex(0);
        });
    };
    // Built once and kept for the whole run, so the address of a returned template stays valid in
    // PlayerCreator's prefab list. The index must be 0, 1 or 2; nothing checks it here.
    static const Engine::Template characters[] = {make(3), make(2), make(3)};
    return characters[index];
}

class CharacterSelectionTest : public Testing::PlayerTestScene {
protected:
    CharacterSelectionTest() {
        auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
        config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
        Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    }

    SaveSystem::PlayerSaveEntity& Save() { return ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave(); }
    PlayerModel& Model() { return ServiceLocator::GetPlayerModel(); }
    // Goes through the model rather than a known character, so a model still bound to the previous
    // character would give the wrong colour.
    int ShownColour() { return Model().ColorManager()->ColorIndex(); }

    // The menu's three characters with the switch over them.
    PlayerSwitch* MakeMenu() {
        Engine::GameObject* go = Engine::GameObject::Create("PlayerSwitch");
        // The switch stays inactive until its three players are listed, so that it starts with the
        // full list. The save must be set before MakeMenu() is called, as activation picks the
        // character from it.
        go->SetActive(false);
        playerSwitch = go->AddComponent<PlayerSwitch>();
        for (int i = 0; i < 3; ++i)
            playerSwitch->players.emplace_back(Engine::Instantiate(Character(i), {2.0f * static_cast<float>(i), 0.0f, 0.0f}));
        go->SetActive(true);
        return playerSwitch;
    }

    Engine::GameObject* Player(int index) { return playerSwitch->players[static_cast<std::size_t>(index)].Get(); }

    PlayerSwitch* playerSwitch = nullptr;
};

TEST_F(CharacterSelectionTest, AColourOutsideTheCharactersMaterialsChangesNothing) {
    Engine::GameObject* player = Engine::Instantiate(Character(1));
    auto* colours = player->GetComponent<PlayerColorManager>();
    auto* body = player->Transform().Find("Body")->GameObject().GetComponent<Engine::MeshRenderer>();
    // Character 1 has two materials, so 0 and 1 are valid. The rows build on each other: after 1
    // is set, 2 and -1 must leave it at 1, and the closing 0 shows that a refused index does not
    // block later changes.
    const struct {
        int asked;
        int shown;
    } cases[] = {{1, 1}, {2, 1}, {-1, 1}, {0, 0}};
    for (const auto& c : cases) {
        colours->SetColorIndex(c.asked);
        EXPECT_EQ(colours->ColorIndex(), c.shown) << c.asked;
        EXPECT_EQ(body->SharedMaterial(), colours->materials[static_cast<std::size_t>(c.shown)]) << c.asked;
    }
}

// The menu opens on the saved character in its saved colour, the only one shown and taking no input; browsing
// wraps both ways and shows the others in their first colour and the saved one in its own again.
TEST_F(CharacterSelectionTest, TheMenuShowsTheSavedCharacterAndBrowsingWrapsAround) {
    Save().characterIndex = 1;
    Save().colorIndex = 1;
    MakeMenu();
    // Checks the active flags, the switch's index, the model and the colour together, since a move
    // has to update them in step.
    const auto shows = [this](int index, int colour) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Player(i)->ActiveSelf(), i == index) << i;
        EXPECT_EQ(playerSwitch->CurrentIndex(), index);
        EXPECT_EQ(Model().PlayerObject(), Player(index));
        EXPECT_FALSE(Player(index)->GetComponent<PlayerController>()->controlled);
        EXPECT_EQ(ShownColour(), colour);
    };
    shows(1, 1);
    // Starting from character 1, right gives 2 and then wraps to 0; left wraps back to 2 and then
    // reaches 1, where the saved colour 1 returns instead of 0. Two more moves left pass 0 and
    // wrap once more.
    const struct {
        bool right;
        int index;
        int colour;
    } moves[] = {{true, 2, 0}, {true, 0, 0}, {false, 2, 0}, {false, 1, 1}, {false, 0, 0}, {false, 2, 0}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.index);
        m.right ? playerSwitch->MoveRight() : playerSwitch->MoveLeft();
        shows(m.index, m.colour);
    }
}

TEST_F(CharacterSelectionTest, RevertRestoresTheSavedChoiceAndSaveKeepsTheShownOne) {
    Save().characterIndex = 0;
    Save().colorIndex = 2;
    MakeMenu();
    playerSwitch->MoveRight();
    // An unsaved colour on an unsaved character: Revert() has to drop both and return to character
    // 0 in colour 2.
    Model().ColorManager()->SetColorIndex(1);
    playerSwitch->Revert();
    EXPECT_EQ(playerSwitch->CurrentIndex(), 0);
    EXPECT_EQ(Model().PlayerObject(), Player(0));
    EXPECT_EQ(ShownColour(), 2);
    EXPECT_FALSE(Player(1)->ActiveSelf());

    playerSwitch->MoveRight();
    Model().ColorManager()->SetColorIndex(1);
    playerSwitch->SaveCurrent();
    EXPECT_EQ(Save().characterIndex, 1);
    EXPECT_EQ(Save().colorIndex, 1);
    // Spoils the value in memory first, so that the 1 read after Load() can only come from
    // storage.
    Save().characterIndex = 0;
    Save().Load();
    EXPECT_EQ(Save().characterIndex, 1) << "stored";
}

// The game scene makes the saved character at the start point in its colour, unless the scene has a player.
// A saved colour the character lacks leaves its first one; an index past the list plays the first character.
TEST_F(CharacterSelectionTest, TheGameCreatesTheSavedCharacterAtItsStartPoint) {
    // Character 1 has colours 0 and 1, so a saved 2 falls back to 0. Index 7 falls back to
    // character 0, which does have the saved colour 1 and wears it.
    const struct {
        const char* name;
        int character;
        int colour;
        int made;  // -1: no character made
        int shownColour;
    } cases[] = {{"saved", 2, 2, 2, 2},
                 {"colour the character lacks", 1, 2, 1, 0},
                 {"character past the list", 7, 1, 0, 1},
                 {"the scene has its player", 1, 1, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in an empty scene of its own, so that the character made by the case
        // before is not counted among the players. The configuration and the save are then created
        // again in it.
        world.Scenes().Register(c.name, [](Engine::Scene&) {});
        world.Scenes().LoadScene(c.name);
        auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
        config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
        Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
        Save().characterIndex = c.character;
        Save().colorIndex = c.colour;
        // Exists before the creator is activated, because the creator decides at that moment
        // whether a player is already there.
        Engine::GameObject* own = c.made < 0 ? Engine::Instantiate(Testing::TestPlayer()) : nullptr;
        Engine::GameObject* start = Engine::GameObject::Create("Start");
        start->SetTag(Tags::PlayerInitPosition);
        start->Transform().SetPositionAndRotation({5.0f, 0.0f, 3.0f}, Engine::Mathf::Euler(0.0f, 90.0f, 0.0f));

        Engine::GameObject* go = Engine::GameObject::Create("PlayerCreator");
        // Inactive until the prefabs are listed; by the time it is activated the save, the start
        // point and a possible own player are in place.
        go->SetActive(false);
        go->AddComponent<PlayerCreator>()->playerPrefabs = {&Character(0), &Character(1), &Character(2)};
        go->SetActive(true);

        const std::vector<Engine::GameObject*> players = Engine::FindGameObjectsWithTag(Tags::Player);
        ASSERT_EQ(players.size(), 1u);
        // With a player already in the scene, the test is that this same object is still the sole
        // one. The start point and the saved colour do not apply to it.
        if (c.made < 0) {
            EXPECT_EQ(players.front(), own);
            continue;
        }
        EXPECT_EQ(Model().PlayerObject(), players.front());
        EXPECT_EQ(players.front()->Transform().Position(), glm::vec3(5.0f, 0.0f, 3.0f));
        EXPECT_NEAR(Engine::Mathf::EulerAngles(players.front()->Transform().Rotation()).y, 90.0f, 0.01f);
        // The material count identifies the template: two for character 1, three for characters 0
        // and 2.
        EXPECT_EQ(players.front()->GetComponent<PlayerColorManager>()->materials.size(), c.made == 1 ? 2u : 3u);
        EXPECT_EQ(ShownColour(), c.shownColour);
        EXPECT_EQ(logs.Contains(Engine::LogLevel::Error,
                                "There's no character 7 among the 3 of the game; the first one plays."),
                  c.character == 7);
    }
}

}  // namespace
}  // namespace App::Player
