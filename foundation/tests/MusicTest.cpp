/*
 * Plays the music object through scene loads and checks when it starts, which track comes next and
 * what happens to copies of it, then checks the click sound of a button. The fixture registers its
 * scenes by name; a test stores a memory value, loads Loading and then Game or Menu, and steps the
 * world. Loading has to come first, because it sets the pointer through which the helpers reach
 * the audio source and the track number. Each clip is named by its index, so the clip on the
 * source tells the position in the list.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/music/AudioButton.h"
#include "foundation/music/MusicPlayer.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/save/SettingsSaveEntity.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"

namespace App {
namespace {

// Clip lengths are counted in samples: 22050 * 1.0 gives 22050 samples, which at this rate is one
// second of sound.
constexpr int Rate = 22050;
constexpr float TrackSeconds = 1.0f;

// Tracks named by their index, so the order they play in reads off the source's clip.
std::vector<std::shared_ptr<Engine::AudioClip>> Tracks(int count) {
    std::vector<std::shared_ptr<Engine::AudioClip>> tracks;
    for (int i = 0; i < count; ++i)
        tracks.push_back(Engine::AudioClip::Create(std::to_string(i), static_cast<int>(Rate * TrackSeconds), 1, Rate));
    return tracks;
}

// The build list: the first scene makes the music object, the menu and the game scene carry the options,
// and either can bring a copy of the music object along.
class MusicPlayerTest : public Engine::EngineTest {
protected:
    // The scene builders read the fixture's fields when a scene is loaded, not here, so a test can
    // still change clipCount or sceneBringsCopy before its first load.
    MusicPlayerTest() {
        Tags::DeclareAll();
        world.Scenes().Register("Loading", [this](Engine::Scene&) { first = MakeMusicObject(); });
        world.Scenes().Register("Menu", [this](Engine::Scene&) { BuildSceneWithOptions(); });
        world.Scenes().Register("Game", [this](Engine::Scene&) { BuildSceneWithOptions(); });
    }

    MusicPlayer* MakeMusicObject() {
        Engine::GameObject* go = Engine::GameObject::Create("MusicPlayer");
        go->SetTag(Tags::MusicPlayer);
        // The object stays inactive until the source and the clips are in place, so the player
        // does not become active with an empty list.
        go->SetActive(false);
        go->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        auto* player = go->AddComponent<MusicPlayer>();
        player->Clips = Tracks(clipCount);
        go->SetActive(true);
        return player;
    }

    void BuildSceneWithOptions() {
        auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
        config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
        Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
        // The returned pointer is dropped on purpose: first must keep pointing at the object made
        // by Loading, not at the copy.
        if (sceneBringsCopy) MakeMusicObject();
    }

    // Writes the options straight to the store under the key the save tree uses, so the value is
    // there before a scene with a tree exists.
    void SetDeviceMemory(float megabytes) {
        SaveSystem::SettingsSaveEntity options(SaveSystem::SaveEntities::RootKeyPrefix, "settingsSave");
        options.memoryRam = megabytes;
        options.Save(false);
    }

    // Starts the run and enters the game scene.
    void EnterGame(float memory = 2048.0f) {
        SetDeviceMemory(memory);
        world.Scenes().LoadScene("Loading");
        Step();
        world.Scenes().LoadScene("Game");
        Step();
    }

    Engine::AudioSource& Source() { return *first->GetComponent<Engine::AudioSource>(); }
    int num() const { return first->num; }
    // Gives -1 while the source has no clip; otherwise a clip named "11" gives 11.
    int Track() { return Source().Clip() ? std::stoi(Source().Clip()->Name()) : -1; }

    int clipCount = 15;
    bool sceneBringsCopy = false;
    // A Ref, because tests destroy the object and let a second Loading assign a new one.
    Engine::Ref<MusicPlayer> first;
};

TEST_F(MusicPlayerTest, MusicStartsAtTrackElevenOnlyOnDevicesWithEnoughMemory) {
    struct Case {
        float memory;
        bool plays;
    };
    // The two values sit on either side of the limit: 1023 stays silent and 1024 already plays, so
    // the limit itself counts as enough.
    for (Case c : {Case{1023.0f, false}, Case{1024.0f, true}}) {
        SCOPED_TRACE(c.memory);
        EnterGame(c.memory);
        // Half a second is enough for the music to have started and too short for a one-second
        // track to end, so the first track must still be the current one.
        StepSeconds(0.5f);
        EXPECT_EQ(Source().IsPlaying(), c.plays);
        if (c.plays) {
            EXPECT_EQ(num(), MusicPlayer::FirstTrack);
            EXPECT_FALSE(Source().Loop());
        }
        // The next case starts a run of its own.
        Engine::DestroyImmediate(&first->GameObject());
    }
}

TEST_F(MusicPlayerTest, NoMusicOutsideTheGameSceneOrWithTooFewTracks) {
    SetDeviceMemory(2048.0f);
    world.Scenes().LoadScene("Loading");
    Step();
    world.Scenes().LoadScene("Menu");
    Step();
    EXPECT_FALSE(Source().IsPlaying());

    Engine::DestroyImmediate(&first->GameObject());
    // With 11 clips the indices run from 0 to 10, so the starting index 11 does not exist; 12
    // clips are the least that contain it.
    clipCount = MusicPlayer::FirstTrack;
    EnterGame();
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_TRUE(logs.Contains("MusicPlayer needs at least 12 clips, has 11."));
}

TEST_F(MusicPlayerTest, TracksRunInOrderToTheLastThenOnFromARandomOne) {
    EnterGame();
    std::vector<int> order{Track()};
    int silentFrames = 0;
    // At sixty frames a second, 5400 frames are 90 seconds. A one-second track and a silence of at
    // most 31 frames take about 1.5 seconds, so some 60 tracks fit, well above the 30 demanded
    // below.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        Step();
        // Counts silent frames in a row; one playing frame sets the count back to 0.
        silentFrames = Source().IsPlaying() ? 0 : silentFrames + 1;
        ASSERT_LE(silentFrames, 31) << "the silence between tracks lasts one look at most";
        // Records changes of track, not starts. Should the draw after track 14 give 14 again,
        // nothing is added, and the next different track follows the old entry.
        if (Track() != order.back()) order.push_back(Track());
    }
    ASSERT_GE(order.size(), 30u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{11, 12, 13, 14}));
    std::vector<int> picks;
    // Each entry is judged by the one before it: after 13 only 14 is right, while after 14, the
    // last of 15, an index from 0 to 14 will do and is kept as a pick.
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (order[i - 1] == clipCount - 1) {
            EXPECT_GE(order[i], 0);
            EXPECT_LT(order[i], clipCount);
            picks.push_back(order[i]);
        } else {
            EXPECT_EQ(order[i], order[i - 1] + 1) << "at " << i;
        }
    }
    ASSERT_GE(picks.size(), 3u);
    // If the number of picks equal to the first one were the number of all picks, each draw would
    // have given the same index.
    EXPECT_NE(std::count(picks.begin(), picks.end(), picks[0]), static_cast<long>(picks.size()))
        << "the index after the last is drawn, not fixed";
}

TEST_F(MusicPlayerTest, BackFromTheMenuTheTrackPlaysOnUninterrupted) {
    EnterGame();
    StepSeconds(0.3f);
    // The track number alone could not tell a track that played on from the same track started
    // again, so the jump count is compared and the position must have passed the 0.3 seconds
    // played before the menu.
    unsigned jumps = Source().PositionJumps();
    world.Scenes().LoadScene("Menu");
    Step();
    EXPECT_TRUE(Source().IsPlaying()) << "the menu does not stop the music";
    world.Scenes().LoadScene("Game");
    Step();
    EXPECT_EQ(Track(), MusicPlayer::FirstTrack);
    EXPECT_EQ(Source().PositionJumps(), jumps);
    EXPECT_GT(Source().Time(), 0.3f);
}

TEST_F(MusicPlayerTest, ACopyArrivingWithASceneDestroysItselfAndTheFirstPlaysOn) {
    sceneBringsCopy = true;
    EnterGame();
    // One more frame after EnterGame, so that the copy's destruction has taken effect before
    // objects are searched by tag.
    Step();
    std::vector<Engine::GameObject*> players = Engine::FindGameObjectsWithTag(Tags::MusicPlayer);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], &first->GameObject());
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FALSE(logs.Contains("MusicPlayer has no audio source"));

    // The menu brings another copy, so the rule is tried again on a later scene; two steps match
    // the two frames given to the first copy.
    world.Scenes().LoadScene("Menu");
    Step(2);
    EXPECT_EQ(Engine::FindGameObjectsWithTag(Tags::MusicPlayer).size(), 1u);
    EXPECT_TRUE(Source().IsPlaying());
}

using AudioButtonTest = Engine::EngineTest;

TEST_F(AudioButtonTest, EachClickPlaysTheSoundFromItsStart) {
    Engine::GameObject* go = Engine::GameObject::Create("Button");
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    // The clip lasts one second, so it is still playing when the second click comes half a second
    // later.
    source->SetClip(Engine::AudioClip::Create("Click", Rate, 1, Rate));
    auto* button = go->AddComponent<Engine::Button>();
    go->AddComponent<AudioButton>();
    Step();
    EXPECT_FALSE(source->IsPlaying());

    button->Click();
    EXPECT_TRUE(source->IsPlaying());
    Step(30);
    ASSERT_GT(source->Time(), 0.4f);
    button->Click();
    EXPECT_TRUE(source->IsPlaying());
    // No frame passes between the click and this check, so the position must be exactly 0 and
    // needs no tolerance.
    EXPECT_EQ(source->Time(), 0.0f);
}

}  // namespace
}  // namespace App
