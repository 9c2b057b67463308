#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "gui/PanelsManager.h"
#include "gui/shops/ClothesPanel.h"
#include "gui/shops/DressStand.h"
#include "gui/shops/GunSliderControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/EngineTest.h"
#include "player/camera/MenuCameraAdjust.h"
#include "player/camera/SpecialCameras.h"
#include "player/camera/TramonCamera.h"

namespace App::Camera {
namespace {

constexpr float Near = 1e-3f;

class SpecialCamerasTest : public Engine::EngineTest {
protected:
    Engine::Transform* MakePoint(const char* name, const glm::vec3& at, float yaw = 0.0f,
                                 Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        if (parent) go->Transform().SetParent(parent);
        go->Transform().SetPositionAndRotation(at, Engine::Mathf::Euler(0.0f, yaw, 0.0f));
        return &go->Transform();
    }

    // A disabled camera on a rig at the origin looking along +Z, as the camera manager keeps it until needed.
    template <class T>
    T* MakeCamera() {
        rig = Engine::GameObject::Create("CameraRig");
        auto* camera = rig->AddComponent<T>();
        camera->SetEnabled(false);
        return camera;
    }

    glm::vec3 RigPosition() const { return rig->Transform().Position(); }
    float RigYaw() const { return Engine::Mathf::EulerAngles(rig->Transform().Rotation()).y; }

    Engine::GameObject* rig = nullptr;
};

// The helicopter's and the airplane's chase: 20 % of the gap and of the turn per 0.02 s step with smooth 10,
// nothing while there is no target, and the rig settles on the target.
TEST_F(SpecialCamerasTest, ChaseCamerasCloseAShareOfTheGapEachPhysicsStep) {
    const auto chase = [this](auto* camera, auto setTarget) {
        Engine::Transform* target = MakePoint("Target", {10.0f, 0.0f, 0.0f}, 90.0f);
        camera->SetEnabled(true);
        camera->FixedUpdate();
        EXPECT_EQ(RigPosition(), glm::vec3(0.0f)) << "no target, no move";
        setTarget(target);
        camera->FixedUpdate();
        EXPECT_NEAR(RigPosition().x, 2.0f, Near);
        const glm::vec3 forward = rig->Transform().Forward();
        EXPECT_NEAR(forward.x / forward.z, 0.2f / 0.8f, Near) << "a fifth of the way from +Z to +X";
        StepSeconds(2.0f);
        EXPECT_NEAR(glm::distance(RigPosition(), target->Position()), 0.0f, 0.01f);
        EXPECT_NEAR(RigYaw(), 90.0f, 0.5f);
    };
    {
        SCOPED_TRACE("helicopter");
        auto* camera = MakeCamera<HelicopterCamera>();
        chase(camera, [camera](Engine::Transform* t) { camera->targetPosition = t; });
    }
    {
        SCOPED_TRACE("airplane");
        auto* camera = MakeCamera<AirplaneCamera>();
        chase(camera, [camera](Engine::Transform* t) { camera->Target = t; });
    }
}

// Both shop cameras with a start pose jump to it when enabled and stay put without one.
TEST_F(SpecialCamerasTest, GunAndDogShopCamerasJumpToTheirStartPoseOnlyWhenTheyHaveOne) {
    auto* slider = Engine::GameObject::Create("GunSlider")->AddComponent<GUI::GunSliderControl>();
    slider->cameraOffset = {0.0f, 0.0f, 0.0f};  // the carousel's own place: the gun camera holds still
    const auto jumps = [this](Engine::Behaviour* camera, Engine::Ref<Engine::Transform>& initPosition) {
        camera->SetEnabled(true);
        EXPECT_EQ(RigPosition(), glm::vec3(0.0f));
        camera->SetEnabled(false);
        initPosition = MakePoint("Init", {3.0f, 1.0f, -2.0f}, 45.0f);
        camera->SetEnabled(true);
        EXPECT_EQ(RigPosition(), glm::vec3(3.0f, 1.0f, -2.0f));
        EXPECT_NEAR(RigYaw(), 45.0f, 0.01f);
    };
    {
        SCOPED_TRACE("gun shop");
        auto* camera = MakeCamera<GunShopCamera>();
        jumps(camera, camera->initPosition);
    }
    {
        SCOPED_TRACE("dog shop");
        auto* camera = MakeCamera<DogShopCamera>();
        jumps(camera, camera->initPosition);
        Step(10);
        EXPECT_EQ(RigPosition(), glm::vec3(3.0f, 1.0f, -2.0f)) << "nothing per frame";
    }
}

// The gun camera glides to the focused gun's stand, seen from the carousel's offset, at 5 m/s and 20 deg/s.
TEST_F(SpecialCamerasTest, GunShopCameraGlidesToTheFocusedGunAtItsSpeedAndTurnRate) {
    Engine::Transform* shop = MakePoint("GunSlider", {0.0f, 0.0f, 0.0f}, 90.0f);
    auto* slider = shop->GameObject().AddComponent<GUI::GunSliderControl>();
    slider->cameraOffset = {0.0f, 0.0f, 2.0f};  // 2 m before the stand, along the carousel's +Z (world +X)
    Engine::Transform* stand = MakePoint("Stand", {20.0f, 0.0f, 0.0f}, 0.0f, shop);
    slider->SetFocusedItem(MakePoint("Gun", {20.0f, 0.5f, 0.0f}, 0.0f, stand));
    EXPECT_NEAR(glm::distance(slider->GetTargetCameraPosition(), glm::vec3(18.0f, 0.0f, 0.0f)), 0.0f, Near);

    auto* camera = MakeCamera<GunShopCamera>();
    camera->SetEnabled(true);
    StepSeconds(1.0f);
    EXPECT_NEAR(RigPosition().x, 5.0f, 0.2f);
    EXPECT_NEAR(RigYaw(), 20.0f, 0.5f);
    StepSeconds(5.0f);
    EXPECT_NEAR(glm::distance(RigPosition(), glm::vec3(18.0f, 0.0f, 0.0f)), 0.0f, Near);
    EXPECT_NEAR(RigYaw(), 90.0f, 0.5f) << "looking at the stand";
}

// The clothes camera looks at the head while a head item is edited and at the whole body otherwise; the
// change glides at 5 m/s and 100 deg/s. Without a clothes shop screen (the menu) it keeps to the body.
TEST_F(SpecialCamerasTest, ClothesShopCameraGlidesBetweenTheBodyAndTheHeadByTheEditedKind) {
    struct Case {
        const char* name;
        bool clothesScreen;
        GUI::ClothesKind edited;
        bool head;
    };
    const Case cases[] = {{"hat", true, GUI::ClothesKind::Hat, true},
                          {"glasses", true, GUI::ClothesKind::Glasses, true},
                          {"mask", true, GUI::ClothesKind::Mask, true},
                          {"face", true, GUI::ClothesKind::Face, true},
                          {"shirt", true, GUI::ClothesKind::Shirt, false},
                          {"menu, no clothes screen", false, GUI::ClothesKind::Hat, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene of its own: the registry remembers a screen switcher it did not find.
        world.Scenes().Register(c.name, [](Engine::Scene&) {});
        world.Scenes().LoadScene(c.name);
        GUI::ClothesPanel* screen = nullptr;
        if (c.clothesScreen) {
            Engine::GameObject* switcher = Engine::GameObject::Create("PanelsManager");
            switcher->SetActive(false);
            Engine::GameObject* shop = Engine::GameObject::Create("ClothesPanel");
            shop->Transform().SetParent(&switcher->Transform());
            screen = shop->AddComponent<GUI::ClothesPanel>();
            switcher->AddComponent<GUI::PanelsManager>()->roots.emplace_back(switcher);
            switcher->SetActive(true);
        }
        auto* stand = Engine::GameObject::Create("DressStand")->AddComponent<GUI::DressStand>();
        stand->wholeBodyCameraPosition = MakePoint("Body", {0.0f, 1.0f, -3.0f});
        stand->headCameraPosition = MakePoint("Head", {0.0f, 1.6f, -1.0f}, 10.0f);
        auto* camera = MakeCamera<ClothesShopCamera>();
        camera->dressStand = stand;
        camera->SetEnabled(true);
        EXPECT_EQ(RigPosition(), glm::vec3(0.0f, 1.0f, -3.0f)) << "enabled at the whole body";

        if (screen) screen->SetEditedClothesKind(c.edited);
        StepSeconds(0.2f);
        const float travelled = glm::distance(RigPosition(), glm::vec3(0.0f, 1.0f, -3.0f));
        EXPECT_NEAR(travelled, c.head ? 1.0f : 0.0f, 0.1f) << "5 m/s for 0.2 s";
        StepSeconds(1.0f);
        EXPECT_EQ(RigPosition(), c.head ? glm::vec3(0.0f, 1.6f, -1.0f) : glm::vec3(0.0f, 1.0f, -3.0f));
        EXPECT_NEAR(RigYaw(), c.head ? 10.0f : 0.0f, 0.01f);
        if (!screen) continue;
        screen->SetEditedClothesKind(GUI::ClothesKind::Pants);
        StepSeconds(1.0f);
        EXPECT_EQ(RigPosition(), glm::vec3(0.0f, 1.0f, -3.0f)) << "back to the whole body";
    }
}

TEST_F(SpecialCamerasTest, TheMenuSwitchesTheFollowCameraOff) {
    auto* follow = Engine::GameObject::Create("CameraRig")->AddComponent<TramonCamera>();
    follow->SetEnabled(true);
    Engine::GameObject::Create("MenuCameraAdjust")->AddComponent<MenuCameraAdjust>();
    EXPECT_FALSE(follow->Enabled());
}

}  // namespace
}  // namespace App::Camera
