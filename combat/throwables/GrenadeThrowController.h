#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/classification/GunType.h"
#include "platform/core/Component.h"
#include "player/ICharacterModule.h"

namespace Engine {
class Template;
}
namespace App::AI {
class SmartPooler;
}
namespace App::Player {
class RagdollHelper;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace App::Player
namespace App::SaveSystem {
class GunSaveEntity;
class SaveEntities;
}  // namespace App::SaveSystem

namespace App::Combat {

class GrenadeMesh;

// The player's throw of a hand grenade or a molotov: the wind-up on the grenade animation layer with the throwable in
// the hand, and at the animation's release moment one throwable taken from the save and a pooled copy flung along the
// camera's view. A fall (ragdoll or standing up) cancels the throw without using one.
class GrenadeThrowController : public Engine::Behaviour, public Player::ICharacterModule {
public:
    static constexpr float LayerBlendSpeed = 7.0f;

    // The selected throwable; Unknown for none. Written by the weapon inventory.
    GunType grenadeType = GunType::Unknown;
    float throwForce = 100.0f;

    void OnCreate() override;
    void Update() override;

    // Free to start a throw: none running, on its feet and a throwable of the selected type left.
    bool Runnable();
    void Run() override;
    bool Running() const override { return active; }
    void Stop() override;

    // The save of the selected type, none when nothing is selected.
    SaveSystem::GunSaveEntity* GetGrenadeSave();
    void HideActiveGrenadeMesh();
    // The release moment, called by name from the throw animation.
    void OnThrowGrenade();

    GunType ThrownGrenadeType() const { return thrownGrenadeType; }
    GrenadeMesh* ActiveGrenadeMesh() const { return activeGrenadeMesh.Get(); }
    const std::vector<Engine::Ref<GrenadeMesh>>& GrenadeMeshes() const { return grenadeMeshes; }

private:
    bool Fallen() const;
    void FaceCameraHeading();
    void Throw(GunType type);
    void IgnoreThrower(Engine::GameObject& thrown) const;

    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    std::vector<Engine::Ref<GrenadeMesh>> grenadeMeshes;
    Engine::Ref<AI::SmartPooler> smartPooler;
    Engine::Ref<Engine::Transform> cameraTransform;
    std::map<GunType, std::shared_ptr<Engine::Template>> grenadePrefabs;
    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
    // The save of grenadeSaveType, kept until the selection changes.
    SaveSystem::GunSaveEntity* grenadeSave = nullptr;
    GunType grenadeSaveType = GunType::Unknown;
    Engine::Ref<GrenadeMesh> activeGrenadeMesh;
    bool active = false;
    GunType thrownGrenadeType = GunType::Unknown;
};

// Turns the character about the vertical axis to the camera's heading (the throw and the rocket sticking aim where the
// player looks).
void FaceHeadingOf(Engine::Transform& character, const Engine::Transform* camera);

}  // namespace App::Combat
