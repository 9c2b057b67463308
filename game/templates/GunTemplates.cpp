#include "game/templates/GunTemplates.h"

#include <algorithm>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "combat/guns/RayShoot.h"
#include "combat/guns/WeaponLauncher.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/classification/Tags.h"
#include "game/templates/Graybox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"

namespace App::Content {

namespace {
struct GunData {
    GunType gunType;
    const char* name;
    bool automatic;
    int damage;
    int clip;
    int reserve;
    float fireRate;
    float spread;
    float reloadTime;
    glm::vec3 bodySize;
    glm::vec4 colour;
};

// The pistol fires once a pull; the rifle, found beside it, fires while the trigger is held.
constexpr GunData Guns[] = {
    {GunType::Pistol, "Pistol", false, 50, 12, 36, 0.25f, 0.5f, 1.2f, {0.05f, 0.12f, 0.22f}, {0.15f, 0.15f, 0.17f, 1.0f}},
    {GunType::Qk47, "Qk47", true, 35, 30, 60, 0.1f, 1.5f, 2.0f, {0.06f, 0.14f, 0.65f}, {0.35f, 0.25f, 0.15f, 1.0f}},
};
constexpr float BulletRange = 300.0f;

const GunData* DataOf(GunType gunType) {
    const auto* found = std::find_if(std::begin(Guns), std::end(Guns),
                                     [&](const GunData& gun) { return gun.gunType == gunType; });
    return found != std::end(Guns) ? found : nullptr;
}

std::shared_ptr<Engine::Template> BulletOf(const GunData& gun) {
    return std::make_shared<Engine::Template>(std::string(gun.name) + "Bullet", [damage = gun.damage](Engine::GameObject& root) {
        auto* ray = root.AddComponent<Combat::RayShoot>();
        ray->SetDamage(damage);
        ray->SetRange(static_cast<int>(BulletRange));
    });
}

std::shared_ptr<Engine::Template> LauncherOf(const GunData& gun) {
    return std::make_shared<Engine::Template>(gun.name, [&gun, bullet = BulletOf(gun)](Engine::GameObject& root) {
        auto* launcher = root.AddComponent<Combat::WeaponLauncher>();
        launcher->SetGunType(gun.gunType);
        launcher->SetGunName(gun.name);
        launcher->SetIsAutomat(gun.automatic);
        launcher->SetMissile(bullet);
        launcher->SetOnActive(true);
        launcher->SetRange(BulletRange);
        launcher->SetFireRate(gun.fireRate);
        launcher->SetSpread(gun.spread);
        launcher->SetAmmoMax(gun.clip);
        launcher->SetAmmo(gun.clip);
        launcher->SetAmmoCommonReserve(gun.reserve);
        launcher->SetAmmoReserve(gun.reserve);
        launcher->SetReloadTime(gun.reloadTime);
        // The barrel points along the hand's forward; the shot leaves at its end.
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), gun.bodySize, {0.0f, 0.0f, gun.bodySize.z * 0.5f},
                         gun.colour);
        auto* muzzle = Engine::GameObject::Create("Muzzle", &root.Transform());
        muzzle->Transform().SetLocalPosition({0.0f, 0.0f, gun.bodySize.z});
        launcher->SetMissileOuter({&muzzle->Transform()});
    });
}

// Floats like the other pick-ups, in the gun's colour; it carries a full clip and the gun's reserve.
std::shared_ptr<Engine::Template> LoadOf(const GunData& gun) {
    return std::make_shared<Engine::Template>(std::string(gun.name) + "Load", [&gun](Engine::GameObject& root) {
        constexpr float TriggerRadius = 0.6f;
        constexpr float FloatHeight = 0.6f;
        root.SetTag(Tags::GunLoad);
        auto* trigger = root.AddComponent<Engine::SphereCollider>();
        trigger->SetRadius(TriggerRadius);
        trigger->SetCenter({0.0f, FloatHeight, 0.0f});
        trigger->SetIsTrigger(true);
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.5f, 0.25f, 0.3f}, {0.0f, FloatHeight, 0.0f},
                         gun.colour);
        root.AddComponent<Combat::CollectableGunLoad>()->gunLoad = {gun.gunType, gun.clip, gun.reserve};
    });
}

using TemplateMaker = std::shared_ptr<Engine::Template> (*)(const GunData&);
using TemplatesByGun = std::map<GunType, std::shared_ptr<Engine::Template>>;

// Made on first use and kept, since a template's identity is its address.
const std::shared_ptr<Engine::Template>& Cached(TemplatesByGun& made, GunType gunType, TemplateMaker make) {
    std::shared_ptr<Engine::Template>& entry = made[gunType];
    if (const GunData* gun = DataOf(gunType); gun && !entry) entry = make(*gun);
    return entry;
}
}  // namespace

const std::shared_ptr<Engine::Template>& GunTemplate(GunType gunType) {
    static TemplatesByGun launchers;
    return Cached(launchers, gunType, LauncherOf);
}

const std::shared_ptr<Engine::Template>& GunLoadTemplate(GunType gunType) {
    static TemplatesByGun loads;
    return Cached(loads, gunType, LoadOf);
}

void StockGunCatalogue(GunPrefabsScriptableObject& catalogue) {
    if (!catalogue.weaponLauncherPrefabs.empty()) return;
    for (const GunData& gun : Guns) {
        catalogue.weaponLauncherPrefabs.push_back({gun.gunType, GunTemplate(gun.gunType)});
        catalogue.collectableGunLoadPrefabs.push_back({gun.gunType, GunLoadTemplate(gun.gunType)});
    }
}

}  // namespace App::Content
