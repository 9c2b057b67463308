/*
 * Reads one dog of the catalogue and resolves two things only on request: the template from its
 * path and the breed text from its id. The text is cached in the item, the template is looked up
 * on each call.
 */
#include "foundation/settings/DogSettingsItem.h"

#include "foundation/localization/LocalizationManager.h"
#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace App {

const std::string& DogSettingsItem::Breed() const {
    // An empty string means not fetched yet, so a text that comes back empty is requested again
    // next time.
    if (breed.empty()) breed = LocalizationManager::Instance().GetText(breedID);
    return breed;
}

std::shared_ptr<Engine::Template> DogSettingsItem::Prefab() const {
    std::shared_ptr<Engine::Template> found =
        prefab.empty() ? nullptr : Engine::Resources::Load<Engine::Template>(prefab);
    if (!found) Engine::Debug::LogError("Dog '{0}': no template is registered at '{1}'", id, prefab);
    return found;
}

void DogSettingsItem::Read(const SettingsFields::Node& node) {
    ReadItem(node);
    Engine::JsonReader reader = node.Reader();
    reader.Read("prefab", prefab);
    // Checks for the field before reading, so an absent one keeps its default: without "minHealth"
    // the dog has 100.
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
