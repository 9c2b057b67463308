#include "game/templates/MountedGuns.h"

#include "combat/guns/PlayerGunHandle.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "game/templates/Graybox.h"
#include "game/templates/GunTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace App::Content {

Combat::WeaponLauncher* MakeMountedGun(Engine::Transform& mount, const std::string& name, const glm::vec3& at,
                                       const glm::vec3& swivelSize, VehicleType vehicle, std::string_view buttonName) {
    Engine::GameObject* swivel = MakeEmpty(name.c_str(), mount, at);
    AddGrayboxBox(*swivel, glm::vec3(0.0f), swivelSize, {0.12f, 0.12f, 0.12f, 1.0f});
    auto* handle = swivel->AddComponent<Combat::PlayerGunHandle>();
    handle->SetEnabled(false);
    handle->vehicleType = vehicle;
    handle->buttonName = std::string(buttonName);
    swivel->AddComponent<Combat::WeaponController>()->SetHandleWeaponActivation(true);
    Engine::GameObject* barrel = MakeEmpty((name + "Barrel").c_str(), swivel->Transform(), glm::vec3(0.0f));
    barrel->SetActive(false);
    GunTemplate(GunType::Qk47)->Build(*barrel);
    auto* launcher = barrel->GetComponent<Combat::WeaponLauncher>();
    launcher->SetInfinityAmmo(true);
    return launcher;
}

}  // namespace App::Content
