/*
 * Resolves the scheme on the first request and answers later ones from the stored copy. The saved
 * level comes from the save tree, or from a new settings entity when there is none.
 */
#include "foundation/quality/QualitySchemeManager.h"

#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"

namespace App {

void QualitySchemeManager::Initialize() {
    // GetScheme also calls this, so a request that arrives before OnCreate still finds the save
    // tree loaded.
    if (initialized) return;
    initialized = true;
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    if (saveEntities) saveEntities->Initialize();
}

float QualitySchemeManager::SavedGraphicQuality() const {
    if (saveEntities) return saveEntities->SettingsSave().graphicQuality;
    // The registry has logged the missing save tree; a fresh device's level keeps the city usable.
    const float freshDevice = SaveSystem::SettingsSaveEntity("", "").graphicQuality;
    Engine::Debug::LogError("QualitySchemeManager reads no saved graphics level: level {0} is used.", freshDevice);
    return freshDevice;
}

const QualityScheme& QualitySchemeManager::GetScheme() {
    Initialize();
    // Once filled, the copy is not replaced, so a later SetSchemes changes nothing here.
    if (scheme) return *scheme;
    const float graphicQuality = SavedGraphicQuality();
    if (schemes) {
        scheme = schemes->SchemeFor(graphicQuality);
    } else {
        Engine::Debug::LogError("QualitySchemeManager has no quality schemes: the default scheme is used.");
        scheme = QualitySchemes::DefaultScheme();
    }
    return *scheme;
}

}  // namespace App
