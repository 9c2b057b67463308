/*
 * Each frame the health left picks the engine fire, then a dead vehicle explodes. The path forks
 * on whether it was squashed: either a wreck is spawned and the vehicle destroyed, or the vehicle
 * itself is burned and stripped. Both branches leave their result in burnedVehicle, which the
 * turret and push steps use and test for null. The wreck takes its place, rotation and speed from
 * the live vehicle, so that is destroyed only after everything has been read from it.
 */
#include "vehicles/VehicleExplosion.h"

#include <algorithm>
#include <set>
#include <typeindex>
#include <typeinfo>

#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleType.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "player/RagdollHelper.h"
#include "player/camera/CameraManager.h"
#include "special_vehicles/WreckHelper.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/deformations/CharactersInVehicle.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageTruckDispatching.h"

namespace App::Vehicles {

namespace {
constexpr std::string_view BurnedMaterialPath = "BurnedMaterial";

// The kinds of component a wreck built from the template carries. The template is built under an inactive
// holder, so none of its components comes to life, and thrown away.
std::set<std::type_index> ComponentTypesOf(const Engine::Template& wreck) {
    Engine::GameObject* holder = Engine::GameObject::Create("Wreck probe");
    // The holder must be inactive before the wreck is built under it, or the wreck's components
    // would start running.
    holder->SetActive(false);
    Engine::GameObject* probe = Engine::Instantiate(wreck, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                    &holder->Transform());
    std::set<std::type_index> types;
    // Passing true includes inactive objects; everything here hangs under an inactive holder, so
    // without it the wreck's parts could be skipped.
    for (Engine::Component* component : probe->GetComponentsInChildren<Engine::Component>(true))
        types.emplace(typeid(*component));
    Engine::DestroyImmediate(holder);
    return types;
}
}  // namespace

VehicleExplosion::VehicleExplosion() { Methods().Add("AddForceVehicle", &VehicleExplosion::AddForceVehicle); }

void VehicleExplosion::OnCreate() {
    health = CustomKestruneExtensions::GetComponentSafe<Health>(*this);
    vehicleComponents = CustomKestruneExtensions::GetComponentSafe<VehicleComponents>(*this);
    // Called for its side effect: it caches the player if he already exists.
    Player();
}

void VehicleExplosion::Update() {
    Process();
    // A squashed vehicle keeps this component and goes on updating, so isExploded is what prevents
    // a second explosion.
    if (health && health->Dead() && !isExploded) Explode();
}

bool VehicleExplosion::IsInFire() {
    // A question asked before the first Update runs one fire step first, so the answer fits the
    // current health.
    if (!initialized) Process();
    return (engineFire1 && engineFire1->ActiveSelf()) || (engineFire2 && engineFire2->ActiveSelf());
}

void VehicleExplosion::CoolDownFire() {
    // The time is kept because health stays low after the fire is out; without it the next Process
    // would light the engine again.
    fireCooledAt = Engine::Time::GameTime();
    SetFires(false, false);
}

void VehicleExplosion::Process() {
    initialized = true;
    if (!health) return;
    const float left = health->GetCurrentHealth();
    if (left > LightFireHealth) {
        SetFires(false, false);
        return;
    }
    // The window reaches back to one second before the cooling. Cooled at 10 s and asked at 14 s,
    // it is 14 - 10 + 1 = 5 s, so damage since 9 s relights the engine and older damage does not.
    // A negative fireCooledAt means no cooling is in force.
    if (fireCooledAt >= 0.0f && !health->AttackedRecently(Engine::Time::GameTime() - fireCooledAt + RelightGrace)) {
        SetFires(false, false);
        return;
    }
    const bool heavy = left <= HeavyFireHealth;
    // Exactly one of the two fires burns: 0.5 lights the light one, and 0.3 itself already counts
    // as heavy.
    SetFires(!heavy, heavy);
    // Ends the cooling, so the fire keeps burning after the last hit grows old, until water is
    // used again.
    fireCooledAt = -1.0f;
}

void VehicleExplosion::AddForceVehicle(float power) {
    // Remembered even when no impulse can be given, because Explode reads it to decide on the
    // wreck's push.
    AddForceVehicleBool = true;
    auto* body = GetComponent<Engine::Rigidbody>();
    Engine::Transform* facing = Player();
    if (body && facing) body->AddForce(facing->Forward() * power, Engine::ForceMode::Impulse);
}

void VehicleExplosion::Explode() {
    useWreckPrefab = !health->IsSquashed();
    if (useWreckPrefab) {
        burnedVehicle = PlaceWreck();
    } else {
        burnedVehicle = &GameObject();
        BurnInPlace();
    }
    // Read before the occupants are removed; the wreck camera and the throw below both need the
    // driver.
    Engine::Transform* driver = vehicleComponents ? vehicleComponents->driver.Get() : nullptr;
    const VehicleType type = vehicleComponents ? vehicleComponents->type : VehicleType::Car;
    if (burnedVehicle && type == VehicleType::Tank) ShowWreckOfTank(*burnedVehicle, driver);
    RemoveOccupants();
    // The throw follows the vehicle's own up axis, so a tank lying on its side throws its driver
    // sideways.
    if ((type == VehicleType::Tank || type == VehicleType::Mech) && driver)
        if (auto* ragdoll = driver->GameObject().GetComponent<Player::RagdollHelper>())
            ragdoll->SetRagdollVelocity(Transform().Up() * ThrownDriverSpeed);
    // The push has a fixed strength, not the power of the earlier kick, and follows the direction
    // the player faces now.
    if (AddForceVehicleBool && Car && burnedVehicle) {
        auto* body = burnedVehicle->GetComponent<Engine::Rigidbody>();
        Engine::Transform* facing = Player();
        if (body && facing) body->AddForce(facing->Forward() * WreckPushPower, Engine::ForceMode::Impulse);
    }
    // A garbage truck takes the container it carries and its job down with it.
    if (auto* container = GetComponentInChildren<Garbage::ContainerParameters>(true)) container->OnDestroyDumper();
    if (auto* job = GetComponent<Garbage::GarbageTruckDispatching>()) job->MissionFailed();
    // A squashed vehicle is its own wreck and must stay.
    if (useWreckPrefab) Engine::Destroy(&GameObject());
    isExploded = true;
}

Engine::GameObject* VehicleExplosion::PlaceWreck() {
    if (!burnedVehiclePrefab) {
        Engine::Debug::LogError("VehicleExplosion: {0} has no wreck to leave", GameObject().Name());
        // The explosion goes on without a wreck: occupants are still removed and the vehicle still
        // disappears.
        return nullptr;
    }
    const glm::vec3 at = wreckPosition ? wreckPosition->Position() : Transform().Position();
    Engine::GameObject* wreck = Engine::Instantiate(*burnedVehiclePrefab, at, Transform().Rotation());
    auto* own = GetComponent<Engine::Rigidbody>();
    auto* wreckBody = wreck->GetComponent<Engine::Rigidbody>();
    // Copying the velocity lets the wreck of a moving vehicle travel on instead of stopping dead.
    if (own && wreckBody) wreckBody->SetVelocity(own->Velocity());
    return wreck;
}

// The wreck keeps the live turret's pose; the player who drove the tank watches it for a moment.
void VehicleExplosion::ShowWreckOfTank(Engine::GameObject& wreck, Engine::Transform* driver) {
    auto* helper = wreck.GetComponent<SpecialVehicles::WreckHelper>();
    if (!helper) return;
    helper->FixTankTower(vehicleComponents ? vehicleComponents->cameraTarget.Get() : nullptr, tankTower.Get());
    // The turret is posed for every tank wreck with a helper; only the camera depends on the
    // driver being the player.
    if (!driver || driver->GameObject().Tag() != Tags::Player) return;
    if (auto* cameras = ServiceLocator::Get<Camera::CameraManager>(false)) cameras->SetWreckCamera(*helper);
}

void VehicleExplosion::RemoveOccupants() {
    if (!vehicleComponents) return;
    auto* occupants = GetComponent<Deformations::CharactersInVehicle>();
    if (!occupants) occupants = GameObject().AddComponent<Deformations::CharactersInVehicle>();
    // A remover added just now has not looked its hub up yet.
    occupants->vehicleComponents = vehicleComponents.Get();
    occupants->Kill();
}

void VehicleExplosion::BurnInPlace() {
    // Only a squashed vehicle needs it, so the material is looked up then.
    if (!burnedMaterial) burnedMaterial = Engine::Resources::Load<Engine::Material>(BurnedMaterialPath);
    if (burnedMaterial)
        for (auto* renderer : GetComponentsInChildren<Engine::MeshRenderer>(true))
            renderer->SetSharedMaterials(
                std::vector<std::shared_ptr<Engine::Material>>(renderer->SharedMaterials().size(), burnedMaterial));
    StripToWreckComponents();
}

// The squashed vehicle keeps the kinds of component a wreck has, and this explosion, which stays exploded.
void VehicleExplosion::StripToWreckComponents() {
    const std::set<std::type_index> wreckScriptsToKeep =
        burnedVehiclePrefab ? ComponentTypesOf(*burnedVehiclePrefab) : std::set<std::type_index>{};
    std::vector<Engine::Ref<Engine::Component>> componentsToDestroy;
    // Kinds are gathered from the wreck's whole hierarchy, but only components on the vehicle's
    // root are tested. The comparison is by exact type, so a class derived from a kept kind is
    // removed.
    for (Engine::Component* component : GameObject().Components())
        if (!wreckScriptsToKeep.contains(typeid(*component))) componentsToDestroy.emplace_back(component);
    // Destroying happens after the walk, so the list is not changed while it is being read.
    for (const Engine::Ref<Engine::Component>& component : componentsToDestroy)
        if (component && component.Get() != this) Engine::Destroy(component.Get());
}

void VehicleExplosion::SetFires(bool light, bool heavy) {
    if (engineFire1) engineFire1->SetActive(light);
    if (engineFire2) engineFire2->SetActive(heavy);
}

Engine::Transform* VehicleExplosion::Player() {
    // A vehicle made before the player looks again when it needs him.
    if (!player)
        if (Engine::GameObject* found = Engine::FindWithTag(Tags::Player)) player = &found->Transform();
    return player.Get();
}

}  // namespace App::Vehicles
