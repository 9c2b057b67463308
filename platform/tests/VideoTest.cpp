/*
 * Checks video playback against game time: the tests step the world by a known number of frames
 * and compare the player's clock with the sum. MakePlayer builds a configured player with a
 * one-second clip, so 30 frames of 1/60 s mean half the clip. Further tests cover the end of the
 * clip, playback driven by camera visibility, and a player with no clip.
 */
#include <stdexcept>

#include "platform/input/InputSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/testing/EngineTest.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

namespace Engine {
namespace {

class VideoTest : public EngineTest {
protected:
    // The object is inactive while the player is set up, so waking happens at the final SetActive
    // with the clip and the play-on-awake flag already in place. Activated earlier, the player
    // would wake without a clip.
    VideoPlayer& MakePlayer(bool playOnAwake) {
        GameObject* screen = GameObject::Create("Screen");
        screen->SetActive(false);
        auto* player = screen->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(playOnAwake);
        player->SetClip(VideoClip::Create("Trailer", 1.0));
        screen->SetActive(true);
        return *player;
    }
};

TEST_F(VideoTest, PlayPauseAndTimeFollowGameTime) {
    VideoPlayer& player = MakePlayer(false);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    Step(30);
    EXPECT_NEAR(0.5, player.Time(), 1e-4);
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    Step(30);
    EXPECT_NEAR(0.5, player.Time(), 1e-4) << "a paused video holds its frame";
    player.Play();
    Step(6);
    EXPECT_NEAR(0.6, player.Time(), 1e-4) << "playing again resumes";
    // A time past the end is clamped to the clip's length of 1.0, and Stop, unlike Pause, goes
    // back to 0.
    player.SetTime(5.0);
    EXPECT_DOUBLE_EQ(1.0, player.Time());
    player.Stop();
    EXPECT_DOUBLE_EQ(0.0, player.Time());
    EXPECT_THROW(VideoClip::Create("Empty", 0.0), std::invalid_argument);
}

// Looping is on without being asked for. After 1.25 s the clip has ended once and stands at 0.25;
// with looping off, the next second reaches the end again, which is still announced, and the
// player rewinds and stops.
TEST_F(VideoTest, TheEndLoopsOrStopsAndIsAnnounced) {
    VideoPlayer& player = MakePlayer(true);
    EXPECT_TRUE(player.IsPlaying()) << "plays on awake";
    int ends = 0;
    player.LoopPointReached.Add([&](VideoPlayer&) { ++ends; });
    StepSeconds(1.25f);
    EXPECT_EQ(1, ends);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(0.25, player.Time(), 0.02);
    player.SetLooping(false);
    StepSeconds(1.0f);
    EXPECT_EQ(2, ends);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(0.0, player.Time());
}

// An in-world screen plays its video only while a camera sees it.
class PlayWhileSeen : public Behaviour {
public:
    // Needs a VideoPlayer on the same object. Pausing instead of stopping keeps the time, so
    // playback continues where it left off when the screen is seen again.
    void OnBecameVisible() override { GetComponent<VideoPlayer>()->Play(); }
    void OnBecameInvisible() override { GetComponent<VideoPlayer>()->Pause(); }
};

TEST_F(VideoTest, AScreenPlaysWhileACameraSeesItAndHoldsItsFrameOtherwise) {
    InputSystem::Current().SetScreen(800, 600, 96.0f);
    GameObject* eye = GameObject::Create("Camera");
    eye->AddComponent<Camera>();
    VideoPlayer& player = MakePlayer(false);
    GameObject& screen = player.GameObject();
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}});
    screen.AddComponent<MeshFilter>()->SetSharedMesh(quad);
    screen.AddComponent<MeshRenderer>();
    screen.AddComponent<PlayWhileSeen>();
    screen.Transform().SetPosition({0, 0, -20});  // behind the camera

    Step(10);
    EXPECT_FALSE(player.IsPlaying());
    screen.Transform().SetPosition({0, 0, 20});
    Step(31);  // seen at the end of the first frame, then plays for 30
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(0.5, player.Time(), 1e-3);
    // Visibility is settled at the end of a frame, so of these 30 frames the first still plays and
    // the other 29 hold at 0.5 + 1/60.
    eye->Transform().SetEulerAngles({0, 180, 0});
    Step(30);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_NEAR(0.5 + 1.0 / 60.0, player.Time(), 1e-3) << "the frame that turned the camera still played";
}

// Play without a clip only warns and stays stopped, while setting a time throws, as there is no
// length to place it in.
TEST_F(VideoTest, AnEmptyPlayerWarnsInsteadOfPlaying) {
    auto* player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Video player on 'Screen' has no clip to play."));
    EXPECT_THROW(player->SetTime(1.0), std::logic_error);
}

}  // namespace
}  // namespace Engine
