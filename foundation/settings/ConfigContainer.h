#pragma once

#include <memory>

#include "foundation/settings/GameConfigScriptableObject.h"
#include "platform/core/Component.h"

namespace App {

// The scene's game configuration, found by every reader through the service registry.
class ConfigContainer : public Engine::Behaviour {
public:
    // The configuration in force. The application check on the same object (CheckAppContainer) is applied
    // before the first answer, so no reader can see the configuration it would replace, whatever order the
    // scene's objects were made in.
    const std::shared_ptr<GameConfigScriptableObject>& GameConfig();
    void SetGameConfig(std::shared_ptr<GameConfigScriptableObject> config) { gameConfig = std::move(config); }

private:
    std::shared_ptr<GameConfigScriptableObject> gameConfig;
};

}  // namespace App
