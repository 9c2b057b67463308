/*
 * Two timers carry the player from death or arrest to respawn. OnDie starts the first; when it
 * ends, Update shows the Dead screen and starts the second, whose end calls Respawn. An arrest
 * skips the first timer and starts the second directly. Respawn reads the busted flag again to
 * choose the destination.
 */
#include "ai/PlayerRespawner.h"

#include "ai/Resetor.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/wanted/CrimeManager.h"

namespace App::AI {

namespace {
Engine::Transform* SpawnPosition(std::string_view tag) {
    Engine::GameObject* marker = ServiceLocator::GetGameObject(tag);
    return marker ? &marker->Transform() : nullptr;
}
}  // namespace

void PlayerRespawner::OnCreate() {
    hospitalRespawnPosition = SpawnPosition(Tags::HospitalSpawnPosition);
    policeRespawnPosition = SpawnPosition(Tags::PoliceSpawnPosition);
    player = ServiceLocator::GetGameObject(Tags::Player);
    if (player) {
        health = player->GetComponent<Health>();
        playeResetor = player->GetComponent<Resetor>();
    }
    if (health) health->OnDie.Add(this, [this] { OnDie(); });
}

void PlayerRespawner::Start() {
    panelsManager = ServiceLocator::Get<GUI::PanelsManager>();
    crimeManager = ServiceLocator::Get<Player::CrimeManager>();
}

void PlayerRespawner::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (health) health->OnDie.RemoveOwner(this);
}

void PlayerRespawner::OnDie() {
    showDeathScreenTimer.Run(ScreenDelay);
    ServiceLocator::SendMessage(MessageID::Player::Died, this);
}

void PlayerRespawner::Update() {
    // The flag can stay set for the whole wait; without the Running check every frame would
    // restart the timer and it would never end.
    if (crimeManager && crimeManager->Busted() && !respawnTimer.Running()) respawnTimer.Run(RespawnDelay);
    // With no arrest pending, a death at 0 s brings the screen at about 3 s and the respawn at
    // about 6 s.
    if (showDeathScreenTimer.Done()) {
        showDeathScreenTimer.Stop();
        respawnTimer.Run(RespawnDelay);
        if (panelsManager) panelsManager->ShowPanel(GUI::PanelType::Dead);
    }
    if (respawnTimer.Done()) Respawn();
}

// One respawn settles all that was pending: a death during an arrest's wait would otherwise still show the
// Dead screen after the player is back, and send him on from the police station to the hospital.
void PlayerRespawner::Respawn() {
    respawnTimer.Stop();
    showDeathScreenTimer.Stop();
    // Read before the flag is cleared, because the destination below depends on it.
    const bool busted = crimeManager && crimeManager->Busted();
    if (busted) crimeManager->SetBusted(false);
    const Engine::Ref<Engine::Transform>& target = busted ? policeRespawnPosition : hospitalRespawnPosition;
    // Without a spawn marker the player stays where he is, but the resets and announcements still
    // follow.
    if (player && target) player->Transform().SetPosition(target->Position());
    if (playeResetor) playeResetor->ResetStates();
    if (crimeManager) crimeManager->ResetStates();
    AfterRespawn.Raise();
    if (panelsManager) panelsManager->ShowPanel(GUI::PanelType::Game);
    ServiceLocator::SendMessage(MessageID::Player::Respawned, this);
}

}  // namespace App::AI
