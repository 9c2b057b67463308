/*
 * Checks how a camera maps between world, viewport and screen, and which cameras and boxes count
 * as visible or main. The fixture sets an 800 by 400 screen, so the aspect is 2 and the centre is
 * at (400, 200), and many expected numbers follow from that. MakeCamera places a camera, the test
 * sets its projection, and ExpectNear compares the resulting points. In each mapping z is the
 * distance in front of the camera in world units.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/input/InputSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

constexpr float Eps = 1e-3f;

// The tolerance applies to each component separately and is absolute, so tests with large
// coordinates pass a wider one.
void ExpectNear(const glm::vec3& expected, const glm::vec3& actual, float eps = Eps) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

class CameraTest : public EngineTest {
protected:
    CameraTest() { InputSystem::Current().SetScreen(800, 400, 96.0f); }

    // The angles are in degrees. The tag matters to the main camera test; the other tests keep the
    // default.
    Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler, const char* tag = "Untagged") {
        GameObject* object = GameObject::Create("Camera");
        object->SetTag(tag);
        object->Transform().SetPosition(position);
        object->Transform().SetEulerAngles(euler);
        return *object->AddComponent<Camera>();
    }
};

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
    float orthographicSize;
};

TEST_F(CameraTest, WorldToScreenAndBackReturnsTheSamePoint) {
    const Pose poses[] = {
        {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false, 5.0f},
        {"perspective turned and raised", {10, 3, -4}, {20, 135, 0}, false, 5.0f},
        {"perspective rolled", {-2, 1, 7}, {-30, -60, 15}, false, 5.0f},
        {"orthographic from above", {0, 50, 0}, {90, 0, 0}, true, 20.0f},
        {"orthographic with negative size", {5, 80, 5}, {90, 0, 0}, true, -120.0f},
    };
    const glm::vec3 offsets[] = {{0, 0, 10}, {3, -2, 25}, {-7, 4, 2}, {0.5f, 0.5f, 900}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = MakeCamera(pose.position, pose.euler);
        camera.SetOrthographic(pose.orthographic);
        camera.SetOrthographicSize(pose.orthographicSize);
        for (const glm::vec3& offset : offsets) {
            // Points in front of the camera, given in its own frame.
            glm::vec3 world = camera.Transform().TransformPoint(offset);
            glm::vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(offset.z, screen.z, Eps);
            // The way back gets a wider tolerance because with perspective a small error on screen
            // grows with depth, and one of the points lies 900 units away.
            ExpectNear(world, camera.ScreenToWorldPoint(screen), 1e-2f);
            ExpectNear(world, camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), 1e-2f);
        }
    }
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndTheAspectWidensIt) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFieldOfView(90.0f);  // tan(45°) = 1: the view is as high as it is deep
    EXPECT_FLOAT_EQ(2.0f, camera.Aspect());
    ExpectNear({400, 200, 10}, camera.WorldToScreenPoint({0, 0, 10}));
    // At depth 10 the view reaches 10 up and, with aspect 2, 20 sideways, so these two points lie
    // on the top and right edges. At depth 5 the reach is 5 and 10, which puts (-10, -5) in the
    // bottom left corner.
    ExpectNear({0.5f, 1.0f, 10}, camera.WorldToViewportPoint({0, 10, 10}));
    ExpectNear({1.0f, 0.5f, 10}, camera.WorldToViewportPoint({20, 0, 10}));
    ExpectNear({0.0f, 0.0f, 5}, camera.WorldToViewportPoint({-10, -5, 5}));
}

// The field of view is left at its default, so the checks use just the centre and the sign of an
// offset, which don't depend on it.
TEST_F(CameraTest, TurningTheCameraMovesWhatItSees) {
    // A positive yaw turns +Z toward +X: a camera turned by 90° looks along +X.
    Camera& camera = MakeCamera({0, 0, 0}, {0, 90, 0});
    ExpectNear({400, 200, 10}, camera.WorldToScreenPoint({10, 0, 0}));
    // A point on the camera's right (world -Z after the turn) lands right of the centre.
    EXPECT_GT(camera.WorldToScreenPoint({10, 0, -2}).x, 400.0f);
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.WorldToScreenPoint({-10, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeightAndANegativeSizeMirrors) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(10.0f);
    ExpectNear({0.5f, 1.0f, 30}, camera.WorldToViewportPoint({0, 10, 30}));
    // Half the height is 10 and half the width 20 at any depth, so a point at depth 3 reaches the
    // edge just as one at depth 30 does.
    ExpectNear({1.0f, 0.5f, 3}, camera.WorldToViewportPoint({20, 0, 3}));
    camera.SetOrthographicSize(-10.0f);
    // With size 10 this point would be the top right corner (1, 1). The negative size flips both
    // axes and puts it at (0, 0), with the depth unchanged.
    ExpectNear({0.0f, 0.0f, 30}, camera.WorldToViewportPoint({20, 10, 30}));
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughTheProjectedPoint) {
    Camera& camera = MakeCamera({1, 2, 3}, {10, 30, 0});
    camera.SetNearClipPlane(0.5f);
    glm::vec3 target = camera.Transform().TransformPoint({4, -3, 40});
    Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(target));
    EXPECT_NEAR(1.0f, glm::length(ray.direction), 1e-5f);
    // Measured along the camera's forward axis, since a slanted ray meets the near plane farther
    // than 0.5 from the camera itself.
    EXPECT_NEAR(0.5f, glm::dot(ray.origin - camera.Transform().Position(), camera.Transform().Forward()), Eps);
    // The length of the target's projection onto the ray. If the ray passes through the target,
    // the point at that distance is the target.
    float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(target, ray.GetPoint(along), 1e-2f);

    camera.SetOrthographic(true);
    // A corner pixel shows the difference: in perspective its ray would slant outwards, but
    // orthographic rays all run along the forward axis.
    Ray straight = camera.ScreenPointToRay({0, 0, 0});
    ExpectNear(camera.Transform().Forward(), straight.direction);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneOnAnObjectTaggedMainCamera) {
    EXPECT_EQ(nullptr, Camera::Main());
    MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(nullptr, Camera::Main()) << "an untagged camera is never the main one";
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
    EXPECT_EQ(&tagged, Camera::Main());
    tagged.SetEnabled(false);
    EXPECT_EQ(nullptr, Camera::Main());
    // Enabled again first, so the null result that follows comes from the inactive object alone.
    tagged.SetEnabled(true);
    tagged.GameObject().SetActive(false);
    EXPECT_EQ(nullptr, Camera::Main());
    EXPECT_TRUE(Camera::AllCameras().size() == 1u) << "only the untagged camera is enabled and active";
}

TEST_F(CameraTest, ATargetTextureGivesThePixelSize) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(800, camera.PixelWidth());
    camera.SetTargetTexture(std::make_shared<RenderTexture>(64, 32, 0));
    EXPECT_EQ(64, camera.PixelWidth());
    EXPECT_EQ(32, camera.PixelHeight());
    // The centre is now that of the 64 by 32 texture, so projection uses the target's size and no
    // longer the screen's.
    ExpectNear({32, 16, 10}, camera.WorldToScreenPoint({0, 0, 10}));
}

// A box counts as seen when part of it is inside. The far plane is at 100, so a box centred there
// still reaches in, while one at 150 lies wholly beyond. A box around the camera is seen although
// half of it is behind.
TEST_F(CameraTest, TheFrustumHoldsWhatIsInFrontWithinTheClipPlanes) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.SetFarClipPlane(100.0f);
    struct Case {
        const char* name;
        Bounds box;
        bool seen;
    } cases[] = {
        {"ahead", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
        {"beyond the far plane", {{0, 0, 150}, {1, 1, 1}}, false},
        {"straddling the far plane", {{0, 0, 100}, {1, 1, 1}}, true},
        {"far to the side", {{100, 0, 10}, {1, 1, 1}}, false},
        {"crossing the left edge", {{-20, 0, 10}, {10, 1, 1}}, true},
        {"above the view", {{0, 20, 10}, {1, 1, 1}}, false},
        {"around the camera", {{0, 0, 0}, {5, 5, 5}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.seen, camera.SeesBounds(c.box)) << c.name;
}

}  // namespace
}  // namespace Engine
