#include "game/templates/WarVehiclePoints.h"

#include <initializer_list>

#include "foundation/classification/VehicleCategory.h"
#include "foundation/settings/SettingsManager.h"
#include "foundation/settings/VehicleSettings.h"
#include "game/templates/MechTemplates.h"
#include "game/templates/TankTemplates.h"
#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace App::Content {

namespace {

// Each entry of the category takes the template of its id's name; an entry without one is reported, since the
// spawners would otherwise draw nothing for it.
void RegisterByName(VehicleCategory category, std::initializer_list<std::shared_ptr<Engine::Template>> templates) {
    const VehicleSettings::Items* entries = SettingsManager::VehicleSettings()[category];
    if (!entries) return;
    for (const auto& entry : *entries) {
        const std::shared_ptr<Engine::Template>* made = nullptr;
        for (const auto& candidate : templates)
            if (candidate->Name() == entry->ID()) made = &candidate;
        if (made)
            Engine::Resources::RegisterTemplate(entry->DeformablePrefab(), *made);
        else
            Engine::Debug::LogError("No template for the vehicle '{0}'.", entry->ID());
    }
}

}  // namespace

void RegisterParkedWarVehicleTemplates() {
    RegisterByName(VehicleCategory::Tank, {TankTemplate(), AcidTankTemplate()});
    RegisterByName(VehicleCategory::Mech, {MechTemplate(MechTechnologyKind::None), MechTemplate(MechTechnologyKind::Jetpack),
                                           MechTemplate(MechTechnologyKind::Roller)});
}

}  // namespace App::Content
