#pragma once

#include <memory>

#include "foundation/settings/DogSettings.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/settings/QuestSettings.h"
#include "foundation/settings/VehicleSettings.h"

namespace App {

// The catalogues. The game, quest and vehicle catalogues load from their resource paths on the first use of
// any of them and stay for the rest of the run, across scene loads; an asset that is missing or broken is
// reported and its defaults serve. The dog catalogue comes from the scene's settings container and is kept
// once found.
class SettingsManager {
public:
    static constexpr const char* GameSettingsPath = "Settings/GameSettings";
    static constexpr const char* QuestSettingsPath = "Settings/QuestSettings";
    static constexpr const char* VehicleSettingsPath = "Settings/VehicleSettings";

    static const App::GameSettings& GameSettings();
    static const App::QuestSettings& QuestSettings();
    static const App::VehicleSettings& VehicleSettings();
    // Nothing when the scene has no settings container (the registry logs that) or it holds no dog
    // catalogue; such an answer is not kept.
    static const App::DogSettings* DogSettings();

    // Forgets everything, so that the next use loads again (tests).
    static void Reset();

private:
    struct Catalogues {
        std::shared_ptr<App::GameSettings> game;
        std::shared_ptr<App::QuestSettings> quests;
        std::shared_ptr<App::VehicleSettings> vehicles;
    };
    static const Catalogues& Loaded();

    static std::unique_ptr<Catalogues> catalogues;
    static std::shared_ptr<App::DogSettings> dogSettings;
};

}  // namespace App
