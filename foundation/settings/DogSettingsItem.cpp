#include "foundation/settings/DogSettingsItem.h"

#include "foundation/LocalizationManager.h"
#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace App {

const std::string& DogSettingsItem::Breed() const {
    if (breed.empty()) breed = LocalizationManager::Instance().GetText(breedID);
    return breed;
}

void DogSettingsItem::Read(const SettingsFields::Node& node) {
    ReadItem(node);
    Engine::JsonReader reader = node.Reader();
    std::string prefabPath;
    if (reader.Read("prefab", prefabPath)) {
        prefab = Engine::Resources::Load<Engine::Template>(prefabPath);
        if (!prefab) {
            Engine::Debug::LogError("'{0}': field '{1}' names the template '{2}', which is not registered", node.path,
                                    node.FieldName("prefab"), prefabPath);
        }
    }
    auto optional = [&](std::string_view field, auto& value) {
        if (reader.Has(field)) reader.Read(field, value);
    };
    optional("breedID", breedID);
    optional("price", price);
    optional("minHealth", minHealth);
    optional("maxHealth", maxHealth);
    optional("walkSpeed", walkSpeed);
    optional("runSpeed", runSpeed);
    optional("minScale", minScale);
    optional("maxScale", maxScale);
    optional("attackRange", attackRange);
    optional("minDamage", minDamage);
    optional("maxDamage", maxDamage);
}

}  // namespace App
