/*
 * Looks for the running application's identifier in appId and hands the configuration at the same
 * index to the neighbouring ConfigContainer.
 */
#include "foundation/settings/CheckAppContainer.h"

#include "foundation/settings/ConfigContainer.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/system/SystemInfo.h"

namespace App {

void CheckAppContainer::Apply() {
    if (applied) return;
    // Set before the work, so a failed check is neither repeated nor logged again.
    applied = true;
    auto* config = GetComponent<ConfigContainer>();
    if (!config) {
        Engine::Debug::LogError("CheckAppContainer on '{0}' has no ConfigContainer beside it to configure",
                                GameObject().Name());
        return;
    }
    const std::string identifier = Engine::SystemInfo::ApplicationIdentifier();
    for (std::size_t i = 0; i < appId.size(); ++i) {
        // The loop goes on after a match: with matches at 1 and 4, containers[4] replaces
        // containers[1].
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
