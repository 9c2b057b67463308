#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/GameConfigScriptableObject.h"
#include "platform/core/Component.h"

namespace App {

// Swaps in the configuration of the running application, by its identifier, on the ConfigContainer of the
// same object. The two lists are parallel: containers[i] is the configuration of appId[i]. The last
// matching entry wins; with no match the scene's configuration stays.
class CheckAppContainer : public Engine::Behaviour {
public:
    // Ahead of every other component's first step. The check waits for that step (or for the first read of
    // the configuration, whichever comes first) rather than its creation step, so that a scene may fill in
    // the lists after adding the component.
    static constexpr int Order = -1000;

    std::vector<std::shared_ptr<GameConfigScriptableObject>> containers;
    std::vector<std::string> appId = std::vector<std::string>(8);

    int ExecutionOrder() const override { return Order; }
    void Start() override { Apply(); }

    // Once per component: later calls do nothing. A match without a configuration at its index, and a
    // missing ConfigContainer, are authoring errors: they are logged and change nothing.
    void Apply();

private:
    bool applied = false;
};

}  // namespace App
