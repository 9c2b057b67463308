/*
 * Serves the catalogues from two static pointers that start empty and fill on demand. The game,
 * quest and vehicle accessors go through Loaded, which builds all three together; the dog accessor
 * also asks the scene's container until it gets an asset. References obtained before Reset must
 * not be used after it.
 */
#include "foundation/settings/SettingsManager.h"

#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/SettingsContainer.h"

namespace App {

std::unique_ptr<SettingsManager::Catalogues> SettingsManager::catalogues;
std::shared_ptr<DogSettings> SettingsManager::dogSettings;

const SettingsManager::Catalogues& SettingsManager::Loaded() {
    if (!catalogues) {
        auto loaded = std::make_unique<Catalogues>();
        loaded->game = GameSettings::Load(GameSettingsPath);
        loaded->quests = QuestSettings::Load(QuestSettingsPath);
        loaded->vehicles = VehicleSettings::Load(VehicleSettingsPath);
        loaded->vehicles->Initialize();
        // Stored only once everything is loaded and the vehicle map is filled, so an exception on
        // the way leaves catalogues null and the next use starts over.
        catalogues = std::move(loaded);
    }
    return *catalogues;
}

const GameSettings& SettingsManager::GameSettings() { return *Loaded().game; }

const QuestSettings& SettingsManager::QuestSettings() { return *Loaded().quests; }

const VehicleSettings& SettingsManager::VehicleSettings() { return *Loaded().vehicles; }

const DogSettings* SettingsManager::DogSettings() {
    Loaded();
    if (!dogSettings) {
        if (auto* container = ServiceLocator::Get<SettingsContainer>())
            dogSettings = container->GetSettings<App::DogSettings>();
    }
    return dogSettings.get();
}

void SettingsManager::Reset() {
    catalogues.reset();
    dogSettings.reset();
}

}  // namespace App
