#include "foundation/settings/CheckAppContainer.h"

#include "foundation/settings/ConfigContainer.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/system/SystemInfo.h"

namespace App {

void CheckAppContainer::Apply() {
    if (applied) return;
    auto* config = GetComponent<ConfigContainer>();
    // Made before its ConfigContainer: wait for the first read or the first step.
    if (!config) return;
    applied = true;
    const std::string identifier = Engine::SystemInfo::ApplicationIdentifier();
    for (std::size_t i = 0; i < appId.size(); ++i) {
        if (appId[i] != identifier) continue;
        if (i < containers.size() && containers[i]) {
            config->SetGameConfig(containers[i]);
        } else {
            Engine::Debug::LogError(
                "CheckAppContainer: application '{0}' at index {1} has no configuration; keeping the scene's",
                identifier, i);
        }
    }
}

}  // namespace App
