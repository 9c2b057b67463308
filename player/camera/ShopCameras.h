#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gui/shops/ClothesKind.h"
#include "platform/core/Component.h"

namespace App::GUI {
class ClothesPanel;
class DressStand;
class GunSliderControl;
}  // namespace App::GUI

namespace App::Camera {

// The fixed views of the shops (and of the character selector, which uses the clothes shop's). The rig jumps
// to the view when the camera is enabled and glides between views at a capped speed and turn rate.
class GlidingShopCamera : public Engine::Behaviour {
public:
    // Metres per second, degrees per second.
    float speed = 5.0f;
    float rotationSpeed;

    void Update() override;

protected:
    explicit GlidingShopCamera(float turnRate) : rotationSpeed(turnRate) {}
    // The pose to glide to; false while there is none.
    virtual bool TargetPose(glm::vec3& position, glm::quat& rotation) const = 0;
};

class GunShopCamera : public GlidingShopCamera {
public:
    Engine::Ref<Engine::Transform> initPosition;

    GunShopCamera() : GlidingShopCamera(20.0f) {}
    void OnEnable() override;

protected:
    bool TargetPose(glm::vec3& position, glm::quat& rotation) const override;

private:
    // Looked up on the first enabling rather than at creation: the rig, and so this camera, is in every
    // scene, and only the shop's scene has a carousel to find.
    Engine::Ref<GUI::GunSliderControl> sliderControl;
    bool sliderLookedUp = false;
};

class ClothesShopCamera : public GlidingShopCamera {
public:
    // Editing one of these looks at the head.
    std::vector<GUI::ClothesKind> HeadClothesKinds{GUI::ClothesKind::Hat, GUI::ClothesKind::Glasses,
                                                   GUI::ClothesKind::Mask, GUI::ClothesKind::Face};
    Engine::Ref<GUI::DressStand> dressStand;

    ClothesShopCamera() : GlidingShopCamera(100.0f) {}
    void OnEnable() override;

protected:
    bool TargetPose(glm::vec3& position, glm::quat& rotation) const override;

private:
    // Once, on the first enabling: the menu scene has no clothes panel, and its view is always the whole body.
    void Initialize();
    Engine::Transform* TargetPoint() const;

    Engine::Ref<GUI::ClothesPanel> clothesPanel;
    bool hasClothesPanel = false;
    bool initialized = false;
};

class DogShopCamera : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> initPosition;

    void OnEnable() override;
};

}  // namespace App::Camera
