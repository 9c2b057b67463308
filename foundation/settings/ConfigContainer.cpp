/*
 * Answers with the stored configuration, once a CheckAppContainer beside it has had its chance to
 * replace it.
 */
#include "foundation/settings/ConfigContainer.h"

#include "foundation/settings/CheckAppContainer.h"
#include "platform/core/GameObject.h"

namespace App {

const std::shared_ptr<GameConfigScriptableObject>& ConfigContainer::GameConfig() {
    if (auto* check = GetComponent<CheckAppContainer>()) check->Apply();
    return gameConfig;
}

}  // namespace App
