/*
 * Builds a vehicle's mounted gun and the template for a rocket. The gun is assembled at once: a
 * swivel with the handle and the controller, and under it an inactive barrel that the rifle's
 * template fills. The rocket's steps are only stored, and run on each root the template builds.
 */
#include "game/templates/MountedGuns.h"

#include "combat/guns/Damage.h"
#include "combat/guns/MoverMissile.h"
#include "combat/guns/PlayerGunHandle.h"
#include "foundation/classification/Layers.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "game/templates/Graybox.h"
#include "game/templates/GunTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace App::Content {

namespace {
// Distance per physics step at the step length's scale: 2000 flies 40 m a second.
constexpr float RocketSpeed = 2000.0f;
// At 40 m a second, 4 s give a reach of about 160 m.
constexpr float RocketLifetime = 4.0f;
constexpr float RocketMass = 5.0f;
}  // namespace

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
    // Must come before the build below: on an active barrel the gun's components would be created
    // straight away.
    barrel->SetActive(false);
    GunTemplate(GunType::Qk47)->Build(*barrel);
    // Taken from the still inactive barrel, so the caller can set it up before the gun is first
    // shown.
    auto* launcher = barrel->GetComponent<Combat::WeaponLauncher>();
    launcher->SetInfinityAmmo(true);
    return launcher;
}

std::shared_ptr<Engine::Template> MakeRocketTemplate(const std::string& name, const RocketRecipe& recipe) {
    // The recipe is captured by copy, as the steps may run after the caller's own is gone.
    return std::make_shared<Engine::Template>(name, [recipe](Engine::GameObject& root) {
        root.SetLayer(Layers::IgnoreRaycast);
        auto* body = root.AddComponent<Engine::Rigidbody>();
        body->SetMass(RocketMass);
        // Keeps the flight straight: at 9.81 m/s² a rocket would drop about 78 m in its 4 s.
        body->SetUseGravity(false);
        root.AddComponent<Engine::SphereCollider>()->SetRadius(recipe.radius);
        AddGrayboxBox(root, glm::vec3(0.0f), recipe.size, recipe.colour);
        auto* mover = root.AddComponent<Combat::MoverMissile>();
        mover->SetSpeed(RocketSpeed);
        mover->SetSpeedMax(RocketSpeed);
        mover->SetLifeTime(RocketLifetime);
        auto* payload = root.AddComponent<Combat::Damage>();
        payload->SetDamage(recipe.damage);
        payload->SetExplosive(true);
        payload->SetExplosionRadius(recipe.blastRadius);
    });
}

}  // namespace App::Content
