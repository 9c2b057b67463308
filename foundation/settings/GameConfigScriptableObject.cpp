/*
 * Builds a title's configuration from a JSON file: the title by name, then the money amounts.
 */
#include "foundation/settings/GameConfigScriptableObject.h"

#include "foundation/settings/SettingsFields.h"

namespace App {

std::shared_ptr<GameConfigScriptableObject> GameConfigScriptableObject::Load(std::string_view path) {
    // Built once, on the first call, and shared by later loads. Its length of 9 has to keep up
    // with GameTitle.
    static const auto titleNames = SettingsFields::NamesOf<GameTitle, 9>(ToString);
    auto config = std::make_shared<GameConfigScriptableObject>();
    std::optional<nlohmann::json> json = LoadJson(path);
    // Without JSON the caller gets the defaults, an unspecified title and zero money, instead of
    // null.
    if (!json) return config;
    const SettingsFields::Node root{*json, std::string(path), ""};
    SettingsFields::ReadEnum(root, "title", config->title, titleNames);
    Engine::JsonReader reader = root.Reader();
    reader.Read("killMoneyPercentage", config->killMoneyPercentage);
    reader.Read("minKillMoney", config->minKillMoney);
    reader.Read("maxKillMoney", config->maxKillMoney);
    return config;
}

}  // namespace App
