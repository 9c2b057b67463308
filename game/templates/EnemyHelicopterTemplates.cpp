#include "game/templates/EnemyHelicopterTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "ai/helicopter/EnemyExplosion.h"
#include "ai/helicopter/EnemyGunRaycast.h"
#include "ai/helicopter/HelicopterAI.h"
#include "ai/helicopter/HelicopterAIConfig.h"
#include "ai/helicopter/HelicopterAim.h"
#include "ai/helicopter/HelicopterCircuitFlight.h"
#include "ai/helicopter/VirtualPlayer.h"
#include "combat/guns/RayShoot.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/world/RotateObject.h"
#include "game/templates/Graybox.h"
#include "game/templates/GunTemplates.h"
#include "game/templates/MountedGuns.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/helicopter/HelicopterCrashAnimation.h"
#include "vehicles/WreckDestroyer.h"

namespace App::Content {

namespace {

constexpr float Mass = 1500.0f;
// Some forty rifle hits bring it down.
constexpr float HelicopterHealth = 1400.0f;
// Along its circuit, metres per second; and how fast it turns its nose to the player, degrees per second.
constexpr float CruiseSpeed = 14.0f;
constexpr float TurnSpeed = 60.0f;
constexpr float RotorRate = 900.0f;

// Positions in the helicopter's frame: origin between the skids, +z forward.
constexpr glm::vec3 CabinCentre{0.0f, 1.3f, 0.6f};
constexpr glm::vec3 CabinSize{1.3f, 1.5f, 4.2f};
constexpr glm::vec3 BoomCentre{0.0f, 1.6f, -3.8f};
constexpr glm::vec3 BoomSize{0.45f, 0.45f, 5.0f};
constexpr glm::vec3 WingsCentre{0.0f, 1.0f, 0.4f};
constexpr glm::vec3 WingsSize{3.4f, 0.15f, 0.9f};
// Below the chin, ahead of the cabin: its sight and its shots start clear of the helicopter's own body.
constexpr glm::vec3 NoseGunAt{0.0f, 0.45f, CabinCentre.z + CabinSize.z / 2.0f + 0.4f};
// Under the wing tips, outside the wings' collider.
constexpr glm::vec3 RocketPodAt{WingsSize.x / 2.0f + 0.3f, 0.7f, 0.6f};
constexpr glm::vec3 GunSize{0.3f, 0.3f, 0.6f};
constexpr glm::vec3 PodSize{0.4f, 0.4f, 1.4f};

// A burst of the nose gun is six rounds, each hurting less than a rifle's, and a salvo's two rockets together a
// sixth of the player's health: caught in the open by one helicopter, he lasts some half a minute.
constexpr float NoseGunShotInterval = 0.5f;
constexpr int NoseGunDamage = 10;
constexpr float NoseGunRange = 300.0f;
constexpr float RocketShotInterval = 1.0f;
constexpr int RocketDamage = 40;
constexpr float RocketBlastRadius = 4.0f;

constexpr glm::vec4 BodyColour{0.2f, 0.26f, 0.2f, 1.0f};
constexpr glm::vec4 Dark{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 Canopy{0.35f, 0.45f, 0.5f, 1.0f};
constexpr glm::vec4 Burned{0.08f, 0.07f, 0.06f, 1.0f};
constexpr glm::vec4 FireColour{1.0f, 0.45f, 0.05f, 1.0f};
constexpr glm::vec4 RocketColour{0.75f, 0.2f, 0.15f, 1.0f};

// The shape, in the live colours or the burned ones.
Engine::GameObject* MakeLook(Engine::Transform& helicopter, const char* name, const glm::vec4& colour,
                             const glm::vec4& canopyColour) {
    Engine::GameObject* look = MakeEmpty(name, helicopter, glm::vec3(0.0f));
    AddGrayboxBox(*look, CabinCentre, CabinSize, colour);
    AddGrayboxBox(*look, CabinCentre + glm::vec3(0.0f, 0.5f, 1.2f), {1.1f, 0.6f, 1.6f}, canopyColour);
    AddGrayboxBox(*look, BoomCentre, BoomSize, colour);
    AddGrayboxBox(*look, {0.0f, 2.3f, -6.1f}, {0.12f, 1.4f, 0.9f}, colour);
    AddGrayboxBox(*look, WingsCentre, WingsSize, colour);
    for (float side : {-1.0f, 1.0f}) AddGrayboxBox(*look, {side * 0.8f, 0.05f, 0.6f}, {0.1f, 0.1f, 3.8f}, Dark);
    return look;
}

void MakeRotor(Engine::Transform& model) {
    Engine::GameObject* mast = MakeEmpty("RotorMast", model, {0.0f, CabinCentre.y + CabinSize.y / 2.0f, 0.6f});
    AddGrayboxBox(*mast, {0.0f, 0.2f, 0.0f}, {0.2f, 0.4f, 0.2f}, Dark);
    Engine::GameObject* blades = MakeEmpty("Rotor", mast->Transform(), {0.0f, 0.45f, 0.0f});
    AddGrayboxBox(*blades, glm::vec3(0.0f), {11.0f, 0.05f, 0.35f}, Dark);
    auto* spin = blades->AddComponent<App::RotateObject>();
    spin->rate = RotorRate;
}

const std::shared_ptr<Engine::Template>& RocketTemplate() {
    static const auto made = MakeRocketTemplate(
        "HelicopterRocket", {RocketDamage, RocketBlastRadius, {0.15f, 0.15f, 0.7f}, 0.2f, RocketColour});
    return made;
}

// A gun of the helicopter's on a mount at `at`: its AI turns the mount toward the player and fires it.
Combat::WeaponController* MakeGunMount(Engine::Transform& parent, const char* name, const glm::vec3& at,
                                       const glm::vec3& size) {
    Engine::GameObject* mount = MakeEmpty(name, parent, at);
    AddGrayboxBox(*mount, {0.0f, 0.0f, size.z / 2.0f}, size, Dark);
    auto* controller = mount->AddComponent<Combat::WeaponController>();
    controller->SetTargetTag({std::string(Tags::Player)});
    return controller;
}

// The nose gun's round: a hit-scan ray, lighter than the rifle's.
const std::shared_ptr<Engine::Template>& NoseGunBulletTemplate() {
    static const auto made = std::make_shared<Engine::Template>("HelicopterBullet", [](Engine::GameObject& root) {
        auto* ray = root.AddComponent<Combat::RayShoot>();
        ray->SetDamage(NoseGunDamage);
        ray->SetRange(static_cast<int>(NoseGunRange));
    });
    return made;
}

// The nose gun: the rifle's hit-scan launcher with lighter rounds, never empty, on a swivel that follows the
// virtual player within its arc and carries the sight the AI fires by.
Combat::WeaponController* MakeNoseGun(Engine::Transform& helicopter, Engine::Transform& virtualPlayer) {
    Engine::GameObject* swivel = MakeEmpty("NoseGunSwivel", helicopter, NoseGunAt);
    swivel->AddComponent<AI::HelicopterAim>()->virtualPlayerTransform = &virtualPlayer;
    swivel->AddComponent<AI::EnemyGunRaycast>();
    Combat::WeaponController* controller = MakeGunMount(swivel->Transform(), "NoseGun", glm::vec3(0.0f), GunSize);
    Engine::GameObject* barrel = MakeEmpty("NoseGunBarrel", controller->Transform(), glm::vec3(0.0f));
    GunTemplate(GunType::Qk47)->Build(*barrel);
    auto* launcher = barrel->GetComponent<Combat::WeaponLauncher>();
    launcher->SetInfinityAmmo(true);
    launcher->SetGunType(GunType::Minigun);
    launcher->SetGunName("HelicopterGun");
    launcher->SetMissile(NoseGunBulletTemplate());
    // A shot waits for the fire rate past a time that each shot moves on by the fire rate again.
    launcher->SetFireRate(NoseGunShotInterval / 2.0f);
    return controller;
}

Combat::WeaponController* MakeRocketPod(Engine::Transform& helicopter, const char* name, float side) {
    Combat::WeaponController* controller =
        MakeGunMount(helicopter, name, {side * RocketPodAt.x, RocketPodAt.y, RocketPodAt.z}, PodSize);
    auto* launcher = MakeEmpty("Launcher", controller->Transform(), {0.0f, 0.0f, PodSize.z})
                         ->AddComponent<Combat::WeaponLauncher>();
    launcher->SetGunType(GunType::Rpg);
    launcher->SetGunName("HelicopterRockets");
    launcher->SetIsAutomat(false);
    launcher->SetInfinityAmmo(true);
    launcher->SetMissile(RocketTemplate());
    launcher->SetSpread(0.0f);
    launcher->SetFireRate(RocketShotInterval / 2.0f);
    return controller;
}

void BuildEnemyHelicopter(Engine::GameObject& root) {
    Engine::Transform& helicopter = root.Transform();
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    // Carried along its path until it falls, when its crash hands it to the physics.
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    AddBoxCollider(root, CabinCentre, CabinSize);
    AddBoxCollider(root, BoomCentre, BoomSize);
    AddBoxCollider(root, WingsCentre, WingsSize);
    root.AddComponent<Health>()->SetMaxHealth(HelicopterHealth);

    // First among the parts, so that it has moved to the player before the nose gun turns to it.
    Engine::GameObject* virtualPlayer = MakeEmpty("VirtualPlayer", helicopter, glm::vec3(0.0f));
    virtualPlayer->AddComponent<AI::VirtualPlayer>();

    Engine::GameObject* model = MakeLook(helicopter, "Model", BodyColour, Canopy);
    MakeRotor(model->Transform());
    Engine::GameObject* burned = MakeLook(helicopter, "BurnedModel", Burned, Burned);
    burned->AddComponent<Vehicles::WreckDestroyer>();
    burned->SetActive(false);
    Engine::GameObject* fire = MakeEmpty("RotorFire", helicopter, {0.0f, CabinCentre.y + CabinSize.y, 0.6f});
    AddGrayboxBox(*fire, glm::vec3(0.0f), {1.2f, 1.0f, 1.2f}, FireColour);
    fire->SetActive(false);

    root.AddComponent<AI::HelicopterAIConfig>();
    auto* ai = root.AddComponent<AI::HelicopterAI>();
    ai->midlleWeaponController = MakeNoseGun(helicopter, virtualPlayer->Transform());
    ai->leftWeaponController = MakeRocketPod(helicopter, "LeftRockets", -1.0f);
    ai->rightWeaponController = MakeRocketPod(helicopter, "RightRockets", 1.0f);

    auto* follower = root.AddComponent<Engine::SplineFollower>();
    follower->SetSpeed(CruiseSpeed);
    follower->SetEndBehaviour(Engine::SplineEndBehaviour::Loop);
    auto* flight = root.AddComponent<AI::HelicopterCircuitFlight>();
    flight->turnSpeed = TurnSpeed;
    flight->virtualPlayerTransform = &virtualPlayer->Transform();

    auto* rotorSound = root.AddComponent<Engine::AudioSource>();
    rotorSound->SetClip(Engine::AudioClip::Load("Audio/EngineLowAccel"));
    rotorSound->SetLoop(true);
    rotorSound->SetPlayOnAwake(true);
    root.AddComponent<Player::HelicopterCrashAnimation>()->rotorFireGO = fire;
    root.AddComponent<AI::EnemyExplosion>()->burnedObject = burned;
}

}  // namespace

const std::shared_ptr<Engine::Template>& EnemyHelicopterTemplate() {
    static const auto made = std::make_shared<Engine::Template>("EnemyHelicopter", BuildEnemyHelicopter);
    return made;
}

}  // namespace App::Content
