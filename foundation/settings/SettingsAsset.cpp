#include "foundation/settings/SettingsAsset.h"

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace App {

std::optional<nlohmann::json> SettingsAsset::LoadJson(std::string_view path) {
    if (!Engine::Resources::Exists(path)) {
        // Without an assets folder, Resources has said so once for every asset.
        if (Engine::Resources::Available())
            Engine::Debug::LogError("'{0}': the settings asset is missing; using the defaults", path);
        return std::nullopt;
    }
    std::optional<nlohmann::json> json = Engine::Resources::LoadJson(path);
    if (!json) Engine::Debug::LogError("'{0}': the settings asset cannot be read; using the defaults", path);
    return json;
}

}  // namespace App
