// Foundation's parsers under fuzzing: the settings assets through their loaders, the text tables and the
// input-manager table.

#include "foundation/input/InputManagerAsset.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/settings/DogSettings.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/settings/QuestSettings.h"
#include "foundation/settings/VehicleSettings.h"
#include "platform/core/Debug.h"
#include "platform/fuzz/loop/FuzzRunner.h"

namespace {

using Engine::Fuzzing::AssetFile;
using Engine::Fuzzing::AssetFiles;
using Engine::Fuzzing::FuzzTarget;

template <class Settings>
FuzzTarget SettingsTarget(std::string name, std::string asset) {
    return {std::move(name), asset + ".json", [asset] { return AssetFile(asset + ".json"); },
            [asset] { Settings::Load(asset); }};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<FuzzTarget> targets{
        SettingsTarget<App::GameSettings>("game-settings", "Settings/GameSettings"),
        SettingsTarget<App::QuestSettings>("quest-settings", "Settings/QuestSettings"),
        SettingsTarget<App::VehicleSettings>("vehicle-settings", "Settings/VehicleSettings"),
        SettingsTarget<App::DogSettings>("dog-settings", "Settings/DogSettings"),
        SettingsTarget<App::GameConfigScriptableObject>("game-config", "Settings/GameConfig"),
        {"texts", "Texts/en.txt", [] { return AssetFiles("Texts", ".txt"); }, [] { App::LocalizationManager texts; }},
        // The game stops on a bad input table by design, so its one error is the exception it throws.
        {"input-table", "Settings/InputManager.json", [] { return AssetFile("Settings/InputManager.json"); },
         [] {
             try {
                 App::InputManagerAsset::Load();
             } catch (const App::InputManagerAssetError& e) {
                 Engine::Debug::LogError("{0}", e.what());
             }
         }},
    };
    return Engine::Fuzzing::RunFuzzTargets(argc, argv, targets);
}
