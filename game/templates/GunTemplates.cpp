#include "game/templates/GunTemplates.h"

#include <algorithm>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "combat/guns/FlamethrowerWeapon.h"
#include "combat/guns/FpsWeapon.h"
#include "combat/guns/FpsWeaponManager.h"
#include "combat/guns/RayShoot.h"
#include "combat/guns/WeaponLauncher.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/classification/Tags.h"
#include "game/templates/ContinuousGunTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/ThrowableTemplates.h"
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
    // The least time between two shots, seconds.
    float shotInterval;
    float spread;
    float reloadTime;
    glm::vec3 bodySize;
    glm::vec4 colour;
    // The camera's field of view through the gun's scope, degrees; 0 for a gun without a scope.
    float scopeFieldOfView;
};

// The pistol fires once a pull; the rifle, found beside it, fires while the trigger is held and has a scope.
constexpr GunData Guns[] = {
    {GunType::Pistol, "Pistol", false, 50, 12, 36, 0.25f, 0.5f, 1.2f, {0.05f, 0.12f, 0.22f}, {0.15f, 0.15f, 0.17f, 1.0f}, 0.0f},
    {GunType::Qk47, "Qk47", true, 35, 30, 60, 0.2f, 1.5f, 2.0f, {0.06f, 0.14f, 0.65f}, {0.35f, 0.25f, 0.15f, 1.0f}, 30.0f},
};
constexpr float BulletRange = 300.0f;

// A launcher's next shot waits for its fire rate past the time the last shot was counted from, and that
// time is itself moved on by the fire rate after each shot: shots come more than twice the fire rate apart.
constexpr float FireRateFor(float shotInterval) { return shotInterval * 0.5f; }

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
        launcher->SetFireRate(FireRateFor(gun.shotInterval));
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

// Floats like the other pick-ups, in the gun's colour.
std::shared_ptr<Engine::Template> MakeLoad(const char* gunName, const Combat::GunLoad& load, const glm::vec4& colour) {
    return std::make_shared<Engine::Template>(std::string(gunName) + "Load", [load, colour](Engine::GameObject& root) {
        constexpr float TriggerRadius = 0.6f;
        constexpr float FloatHeight = 0.6f;
        root.SetTag(Tags::GunLoad);
        auto* trigger = root.AddComponent<Engine::SphereCollider>();
        trigger->SetRadius(TriggerRadius);
        trigger->SetCenter({0.0f, FloatHeight, 0.0f});
        trigger->SetIsTrigger(true);
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.5f, 0.25f, 0.3f}, {0.0f, FloatHeight, 0.0f}, colour);
        root.AddComponent<Combat::CollectableGunLoad>()->gunLoad = load;
    });
}

// A full clip and the gun's reserve.
std::shared_ptr<Engine::Template> LoadOf(const GunData& gun) {
    return MakeLoad(gun.name, {gun.gunType, gun.clip, gun.reserve}, gun.colour);
}

// A full tank of fuel and two more in reserve.
const std::shared_ptr<Engine::Template>& FlamethrowerLoadTemplate() {
    constexpr int FuelLoad = static_cast<int>(Combat::FlamethrowerWeapon::FuelLoad);
    static const auto load = MakeLoad("Flamethrower", {GunType::Flamethrower, FuelLoad, 2}, {0.55f, 0.12f, 0.08f, 1.0f});
    return load;
}

// The beam gun never runs dry: its pick-up brings the gun alone.
const std::shared_ptr<Engine::Template>& BeamLoadTemplate() {
    static const auto load = MakeLoad("Beam", {GunType::Beam, 0, 0}, {0.4f, 0.42f, 0.48f, 1.0f});
    return load;
}

// The gun as its holder sees it through the scope, in the camera's frame: the barrel low on the right, the
// scope's tube over it, and the scope's thin dark cross on the line of sight where the shots go, all beyond the
// camera's near plane.
void AddScopeModel(Engine::Transform& holder, const GunData& gun) {
    struct Part {
        glm::vec3 centre, size;
        glm::vec4 colour;
    };
    constexpr glm::vec4 Black{0.05f, 0.05f, 0.06f, 1.0f};
    const Part parts[] = {
        {{0.13f, -0.16f, 0.85f}, {0.05f, 0.07f, 0.7f}, gun.colour},
        {{0.13f, -0.11f, 0.7f}, {0.04f, 0.04f, 0.25f}, {0.1f, 0.1f, 0.12f, 1.0f}},
        {{0.0f, 0.0f, 0.5f}, {0.05f, 0.0008f, 0.0008f}, Black},
        {{0.0f, 0.0f, 0.5f}, {0.0008f, 0.05f, 0.0008f}, Black},
    };
    auto* model = Engine::GameObject::Create(std::string(gun.name) + "Scope", &holder);
    for (const Part& part : parts) AddGrayboxVisual(*model, Engine::PrimitiveMeshes::Box(), part.size, part.centre, part.colour);
    auto* weapon = model->AddComponent<Combat::FpsWeapon>();
    weapon->type = gun.gunType;
    weapon->fieldOfView = gun.scopeFieldOfView;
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
    if (gunType == GunType::Flamethrower) return FlamethrowerLoadTemplate();
    if (gunType == GunType::Beam) return BeamLoadTemplate();
    return Cached(loads, gunType, LoadOf);
}

void StockGunCatalogue(GunPrefabsScriptableObject& catalogue) {
    StockThrowableCatalogue(catalogue);
    if (!catalogue.weaponLauncherPrefabs.empty()) return;
    for (const GunData& gun : Guns) {
        catalogue.weaponLauncherPrefabs.push_back({gun.gunType, GunTemplate(gun.gunType)});
        catalogue.collectableGunLoadPrefabs.push_back({gun.gunType, GunLoadTemplate(gun.gunType)});
    }
    catalogue.weaponLauncherPrefabs.push_back({GunType::Flamethrower, FlamethrowerTemplate()});
    catalogue.collectableGunLoadPrefabs.push_back({GunType::Flamethrower, FlamethrowerLoadTemplate()});
    catalogue.weaponLauncherPrefabs.push_back({GunType::Beam, BeamTemplate()});
    catalogue.collectableGunLoadPrefabs.push_back({GunType::Beam, BeamLoadTemplate()});
}

void BuildScopeWeapons(Engine::Transform& camera) {
    auto* holder = Engine::GameObject::Create("FpsWeapons", &camera);
    for (const GunData& gun : Guns)
        if (gun.scopeFieldOfView > 0.0f) AddScopeModel(holder->Transform(), gun);
    // Made after its models, which it gathers and hides when it is created.
    holder->AddComponent<Combat::FpsWeaponManager>();
}

}  // namespace App::Content
