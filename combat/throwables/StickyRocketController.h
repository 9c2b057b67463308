#pragma once

#include <memory>
#include <vector>

#include "foundation/helpers/IResetable.h"
#include "foundation/input/InputButton.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Camera;
class Template;
}  // namespace Engine
namespace App::GUI {
class SharedGui;
}
namespace App::Player {
class PlayerController;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace App::Player
namespace App::SaveSystem {
class GunSaveEntity;
}

namespace App::Combat {

class ShotController;
class StickyRocket;

// The player's sticky rockets: aims through the HUD's crosshair, previews where a rocket would stick within reach,
// sticks one with the stick button (one from the save each time) and fires all stuck ones at once with the launch
// button.
class StickyRocketController : public Engine::Behaviour, public IResetable {
public:
    static constexpr float Reach = 8.0f;
    static constexpr InputButton StickRocketButton{"StickRocketButton", "StickRocket"};
    static constexpr InputButton LaunchRocketsButton{"LaunchRocketsButton", "LaunchRockets"};

    std::shared_ptr<Engine::Template> stickyRocketPrefab;
    std::shared_ptr<Engine::Template> previewPrefab;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    int AvailableRocketCount() const { return availableRocketCount; }
    // Reads the count from the save again (after a purchase).
    void RefreshRocketCount();
    // Takes the rockets not launched yet off their targets; they go back into the save.
    void ResetStates() override;

    const std::vector<Engine::Ref<StickyRocket>>& UnlaunchedRockets() const { return unlaunchedRockets; }
    Engine::GameObject* Preview() const { return preview.Get(); }

private:
    bool Controlled() const;
    void LaunchAll();
    void Stick();
    void SaveCount();

    Engine::Ref<Engine::Transform> crosshairTransform;
    Engine::Ref<Engine::GameObject> crosshairGameobject;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Engine::GameObject> preview;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<ShotController> shotController;
    Engine::Ref<Player::PlayerController> playerController;
    SaveSystem::GunSaveEntity* save = nullptr;
    Engine::Ref<GUI::SharedGui> sharedGui;
    bool isStickingAnimationRunning = false;
    std::vector<Engine::Ref<StickyRocket>> unlaunchedRockets;
    int availableRocketCount = 0;
};

}  // namespace App::Combat
