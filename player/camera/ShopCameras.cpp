/*
 * Poses the rig in the shops. Enabling a camera jumps the rig to a starting view; after that the
 * gliding cameras ask TargetPose every frame and move there at limited speed. The gun shop takes
 * its target from the slider control, the clothes shop from the dress stand's two view points.
 */
#include "player/camera/ShopCameras.h"

#include <algorithm>

#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "gui/shops/ClothesPanel.h"
#include "gui/shops/DressStand.h"
#include "gui/shops/GunSliderControl.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::Camera {

namespace {

// Without a view point the rig stays where it is.
void JumpTo(Engine::Transform& rig, const Engine::Transform* view) {
    if (view) rig.SetPositionAndRotation(view->Position(), view->Rotation());
}

}  // namespace

void GlidingShopCamera::Update() {
    glm::vec3 position;
    glm::quat rotation;
    // The pose variables are unset until TargetPose returns true, so a false result must leave
    // before they are read.
    if (!TargetPose(position, rotation)) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& rig = Transform();
    rig.SetPositionAndRotation(Engine::Mathf::MoveTowards(rig.Position(), position, speed * dt),
                               Engine::Mathf::RotateTowards(rig.Rotation(), rotation, rotationSpeed * dt));
}

void GunShopCamera::OnEnable() {
    // The flag is set whatever the lookup finds, so a missing slider control is not searched for
    // again and the camera then stays at its starting view.
    if (!sliderLookedUp) {
        sliderLookedUp = true;
        sliderControl = ServiceLocator::Get<GUI::GunSliderControl>();
    }
    JumpTo(Transform(), initPosition.Get());
}

bool GunShopCamera::TargetPose(glm::vec3& position, glm::quat& rotation) const {
    if (!sliderControl) return false;
    position = sliderControl->GetTargetCameraPosition();
    rotation = sliderControl->GetTargetCameraRotation();
    return true;
}

void ClothesShopCamera::Initialize() {
    initialized = true;
    auto* panels = ServiceLocator::Get<GUI::PanelsManager>();
    // The panel is requested only if the manager has one of that type; otherwise the whole-body
    // view is used.
    hasClothesPanel = panels && panels->HasPanel(GUI::PanelType::ClothesShop);
    if (hasClothesPanel) clothesPanel = ServiceLocator::Get<GUI::ClothesPanel>();
}

// Evaluated anew on each call, so switching to a kind of clothes worn on the head while the shop
// is open makes the rig glide to the closer point. Null without a dress stand.
Engine::Transform* ClothesShopCamera::TargetPoint() const {
    if (!dressStand) return nullptr;
    const bool head = hasClothesPanel && clothesPanel &&
                      std::ranges::find(HeadClothesKinds, clothesPanel->EditedClothesKind()) != HeadClothesKinds.end();
    return head ? dressStand->headCameraPosition.Get() : dressStand->wholeBodyCameraPosition.Get();
}

void ClothesShopCamera::OnEnable() {
    // Must come before TargetPoint, which would otherwise not know the panel and would start on
    // the whole body even for head clothes.
    if (!initialized) Initialize();
    JumpTo(Transform(), TargetPoint());
}

bool ClothesShopCamera::TargetPose(glm::vec3& position, glm::quat& rotation) const {
    const Engine::Transform* view = TargetPoint();
    if (!view) return false;
    position = view->Position();
    rotation = view->Rotation();
    return true;
}

void DogShopCamera::OnEnable() { JumpTo(Transform(), initPosition.Get()); }

}  // namespace App::Camera
