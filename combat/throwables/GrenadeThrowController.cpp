/*
 * Carries a throw from its start to the release and keeps the grenade animation layer in step with
 * it. Run() marks the throw active, remembers the selected type, shows the matching hand mesh and
 * triggers the animation; that animation later calls OnThrowGrenade(), which takes one from the
 * save, launches a pooled copy and ends the throw. Update() blends the layer each frame and stops
 * the throw if the character falls in between. Every ending goes through Stop(), which clears the
 * state Run() set.
 */
#include "combat/throwables/GrenadeThrowController.h"

#include <algorithm>

#include "ai/SmartPooler.h"
#include "combat/guns/DamageBase.h"
#include "combat/throwables/GrenadeMesh.h"
#include "combat/throwables/MolotovExplosion.h"
#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/catalogues/PrefabsContainer.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/save/GunSaveEntity.h"
#include "foundation/save/PlayerSaveEntity.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Combat {

// Drops the vertical part of the view and turns the character to what is left: a forward of (0.6,
// -0.8, 0) becomes (1, 0, 0). Looking straight up or down leaves no heading to normalise, so the
// character then keeps its rotation.
void FaceHeadingOf(Engine::Transform& character, const Engine::Transform* camera) {
    if (!camera) return;
    glm::vec3 heading = camera->Forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-6f) return;
    character.SetRotation(Engine::Mathf::LookRotation(glm::normalize(heading)));
}

// Helpers and services may be missing; the methods below test each one before use. Hand meshes are
// collected first and hidden at the end, so that none shows before a throw.
void GrenadeThrowController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    animatorHandler = Safe::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    ragdollHelper = Safe::GetComponentSafe<Player::RagdollHelper>(*this);
    for (GrenadeMesh* mesh : GetComponentsInChildren<GrenadeMesh>(true)) grenadeMeshes.emplace_back(mesh);
    smartPooler = ServiceLocator::Get<AI::SmartPooler>(false);
    if (Engine::Camera* camera = Engine::Camera::Main()) cameraTransform = &camera->Transform();
    if (auto* catalogue = ServiceLocator::Get<PrefabsContainer>(false); catalogue && catalogue->gunPrefabs)
        grenadePrefabs = catalogue->gunPrefabs->GetSortedGrenadePrefabs();
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>(false);

    // The molotov wins when both are left, as the later one in the save's order.
    for (GunType type : {GunType::Grenade, GunType::Molotov}) {
        SaveSystem::GunSaveEntity* save = saveEntities ? saveEntities->PlayerSave().GetGunSave(type) : nullptr;
        // A type with an empty save is passed over: with two grenades and no molotov the grenade
        // stays selected. If both are empty, the type set beforehand remains.
        if (save && save->ammo > 0) grenadeType = type;
    }
    for (const Engine::Ref<GrenadeMesh>& mesh : grenadeMeshes) mesh->GameObject().SetActive(false);
    // The animation finds the release method by this text, so the two names must stay the same.
    Methods().Add("OnThrowGrenade", &GrenadeThrowController::OnThrowGrenade);
}

// Standing up still counts as fallen, so a throw cannot start until the character is back on its
// feet. Without a ragdoll helper it never counts as fallen.
bool GrenadeThrowController::Fallen() const {
    return ragdollHelper && (ragdollHelper->Ragdolled() || ragdollHelper->StandingUp());
}

void GrenadeThrowController::Update() {
    // At 7 per second a full blend takes about 0.14 s; a frame of 0.02 s moves the weight by 0.14.
    // The clamps below keep it between 0 and 1.
    const float blend = LayerBlendSpeed * Engine::Time::DeltaTime();
    if (!active) {
        if (animatorHandler)
            animatorHandler->SetGrenadeLayerWeight(std::max(0.0f, animatorHandler->GrenadeLayerWeight() - blend));
        return;
    }
    // Checked before the blend so that a fall ends the throw at once; the layer starts to fade on
    // the next frame.
    if (Fallen()) {
        Stop();
        return;
    }
    if (!animatorHandler) return;
    animatorHandler->SetGrenadeLayerWeight(std::min(1.0f, animatorHandler->GrenadeLayerWeight() + blend));
    if (animatorHandler->GrenadeThrowState().Running()) FaceCameraHeading();
}

SaveSystem::GunSaveEntity* GrenadeThrowController::GetGrenadeSave() {
    if (grenadeType == GunType::Unknown) return nullptr;
    // Looks the save up again when the selection has changed, and also when the last lookup found
    // none, so a save that appears later is picked up.
    if (grenadeSaveType != grenadeType || !grenadeSave) {
        grenadeSave = saveEntities ? saveEntities->PlayerSave().GetGunSave(grenadeType) : nullptr;
        grenadeSaveType = grenadeType;
    }
    return grenadeSave;
}

bool GrenadeThrowController::Runnable() {
    if (active || Fallen()) return false;
    const SaveSystem::GunSaveEntity* save = GetGrenadeSave();
    return save && save->ammo > 0;
}

void GrenadeThrowController::Run() {
    if (!Runnable()) return;
    active = true;
    // Fixed for the whole throw, because grenadeType may be changed from outside before the
    // release.
    thrownGrenadeType = grenadeType;
    for (const Engine::Ref<GrenadeMesh>& mesh : grenadeMeshes)
        if (mesh && mesh->grenadeType == thrownGrenadeType) {
            activeGrenadeMesh = mesh.Get();
            mesh->GameObject().SetActive(true);
            break;
        }
    if (animatorHandler) animatorHandler->TriggerThrowGrenade();
}

// Does nothing when no throw is running, so it may be called at any time.
void GrenadeThrowController::Stop() {
    HideActiveGrenadeMesh();
    thrownGrenadeType = GunType::Unknown;
    active = false;
}

void GrenadeThrowController::HideActiveGrenadeMesh() {
    if (activeGrenadeMesh) activeGrenadeMesh->GameObject().SetActive(false);
    activeGrenadeMesh = nullptr;
}

void GrenadeThrowController::FaceCameraHeading() { FaceHeadingOf(Transform(), cameraTransform.Get()); }

// A release after the selection changed, or with nothing left, ends the throw without using one.
void GrenadeThrowController::OnThrowGrenade() {
    // The release can still arrive after a fall has stopped the throw; nothing may be taken then.
    if (!active) return;
    SaveSystem::GunSaveEntity* save = GetGrenadeSave();
    // The save follows the current selection. If a grenade was wound up and a molotov is selected
    // by the release, the types differ and neither count changes.
    if (save && save->GunType == thrownGrenadeType && save->ammo != 0) {
        --save->ammo;
        save->Save(true);
        // Turning comes before Throw(), which reads the hand's position and so must see the turned
        // character.
        FaceCameraHeading();
        Throw(thrownGrenadeType);
    }
    // Has to come last: it clears the hand mesh that Throw() uses as the starting point.
    Stop();
}

// The throwable leaves the hand inside the thrower's own body: touching it would burst a molotov on the spot.
void GrenadeThrowController::IgnoreThrower(Engine::GameObject& thrown) const {
    const std::vector<Engine::Collider*> body = GetComponentsInChildren<Engine::Collider>(true);
    for (Engine::Collider* part : thrown.GetComponentsInChildren<Engine::Collider>(true))
        for (Engine::Collider* own : body) Engine::Physics::IgnoreCollision(*part, *own);
}

// Both kinds credit their damage to the thrower: a hand grenade's payload as much as a molotov's fire.
void GrenadeThrowController::Throw(GunType type) {
    const auto prefab = grenadePrefabs.find(type);
    if (prefab == grenadePrefabs.end() || !prefab->second || !smartPooler) return;
    // Without a mesh for this type the throw starts from the character's own position.
    const Engine::Transform& hand = activeGrenadeMesh ? activeGrenadeMesh->Transform() : Transform();
    Engine::GameObject* thrown = smartPooler->Pop(*prefab->second, hand.Position(), hand.Rotation());
    if (!thrown) return;
    IgnoreThrower(*thrown);
    if (auto* body = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*thrown)) {
        // The full view direction is used here, unlike the flattened heading for turning, so
        // looking up throws higher.
        const glm::vec3 forward = cameraTransform ? cameraTransform->Forward() : Transform().Forward();
        body->AddForce(forward * throwForce);
    }
    if (auto* molotov = thrown->GetComponent<MolotovExplosion>()) molotov->owner = &GameObject();
    if (auto* payload = thrown->GetComponent<DamageBase>()) payload->SetOwner(&GameObject());
}

}  // namespace App::Combat
