#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App {
class Health;
}
namespace App::GUI {
class PanelsManager;
}
namespace App::Player {
class CrimeManager;
}

namespace App::AI {

class Resetor;

// The scene service that brings the player back after a death or an arrest. A death is announced at once
// ("player.died"), the Dead screen follows after ScreenDelay and the respawn at the hospital RespawnDelay later;
// an arrest (the wanted level's busted flag, polled every frame) is respawned at the police station after
// RespawnDelay, the wanted level having shown its own Busted screen. An arrest before a dead player's respawn
// sends him to the police station too, at the time the death set. A respawn moves the player (keeping his
// facing), resets his resettable parts through his Resetor, clears the wanted level, raises AfterRespawn,
// goes back to the game screen and announces "player.respawned", so that the bus's listeners find him
// already back. Money, weapons and armor are not resettable parts: he keeps them.
class PlayerRespawner : public Engine::Behaviour {
public:
    static constexpr float ScreenDelay = 3.0f;
    static constexpr float RespawnDelay = 3.0f;

    // Raised during every respawn, after the reset and before the game screen comes back.
    Engine::Event<> AfterRespawn;

    // Needs the player and the spawn positions already in the scene; the screens and the wanted level, made
    // later in the scene build, are looked up on the first frame.
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The player's death: runs the Dead screen's delay and sends "player.died" with this as sender.
    void OnDie();

private:
    void Respawn();

    Engine::Ref<Engine::Transform> hospitalRespawnPosition;
    Engine::Ref<Engine::Transform> policeRespawnPosition;
    Engine::Ref<Engine::GameObject> player;
    Engine::Ref<Health> health;
    Engine::Ref<Resetor> playeResetor;
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<Player::CrimeManager> crimeManager;
    DurationTimer showDeathScreenTimer;
    DurationTimer respawnTimer;
};

}  // namespace App::AI
