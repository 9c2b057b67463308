/*
 * Builds the save tree on first demand and hands out references into it. Both accessors go through
 * Initialize, so a caller may come before Start. The player's part is keyed by the title found in
 * the configuration at that moment, and a title that changes later does not move the loaded
 * progress.
 */
#include "foundation/save/SaveEntities.h"

#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/ConfigContainer.h"
#include "platform/core/Debug.h"

namespace App::SaveSystem {

PlayerSaveEntity& SaveEntities::PlayerSave() {
    Initialize();
    return *playerSave;
}

SettingsSaveEntity& SaveEntities::SettingsSave() {
    Initialize();
    return *settingsSave;
}

void SaveEntities::Initialize() {
    if (initialized) return;
    initialized = true;
    playerSave = std::make_shared<PlayerSaveEntity>(PlayerRoot(ConfiguredTitle()), "playerSave");
    playerSave->Load();
    settingsSave = std::make_shared<SettingsSaveEntity>(RootKeyPrefix, "settingsSave");
    settingsSave->Load();
}

void SaveEntities::Dump() {
    PlayerSave().Dump();
    SettingsSave().Dump();
}

std::string SaveEntities::PlayerRoot(GameTitle title) {
    std::string root = RootKeyPrefix;
    // Compares enumerator order: a title inserted before Brambel shares the plain root, and moving
    // one across that line changes where its progress is looked for.
    if (title >= GameTitle::Brambel) root += App::ToString(title);
    return root;
}

GameTitle SaveEntities::ConfiguredTitle() {
    // The registry reports a missing container itself.
    auto* config = ServiceLocator::Get<ConfigContainer>();
    if (!config) return GameTitle::Unspecified;
    if (!config->GameConfig()) {
        Engine::Debug::LogError("ConfigContainer has no game configuration; the progress uses the root '{0}'",
                                RootKeyPrefix);
        return GameTitle::Unspecified;
    }
    return config->GameConfig()->title;
}

}  // namespace App::SaveSystem
