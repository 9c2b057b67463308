/*
 * Fills an entry's shared fields through one reader, reading isDisabled only when Has finds it.
 */
#include "foundation/settings/SettingsItem.h"

namespace App {

void SettingsItem::ReadItem(const SettingsFields::Node& node) {
    Engine::JsonReader reader = node.Reader();
    reader.Read("id", id);
    if (reader.Has("isDisabled")) reader.Read("isDisabled", isDisabled);
}

}  // namespace App
