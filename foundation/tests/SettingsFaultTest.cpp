/*
 * Checks that a number too large for a double, placed in three different settings assets, neither
 * throws out of the loaders nor changes the defaults. The fixture writes the JSON into a scratch
 * folder which Resources finds through an environment variable, and each case loads one asset and
 * then inspects the captured log.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/settings/DogSettings.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/settings/VehicleSettings.h"
#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"
#include "platform/testing/ScopedEnv.h"

namespace App {
namespace {

namespace fs = std::filesystem;

// Settings assets in a scratch folder named through RUVOR_ASSETS, as a run of the game names it.
class SettingsFaultTest : public ::testing::Test {
protected:
    SettingsFaultTest() {
        fs::create_directories(assets / "Settings");
        // Drops a root set by an earlier test, so the folder is taken from the variable; clearing
        // the cache makes the loaders read the files written here.
        Engine::Resources::SetRoot({});
        Engine::Resources::ClearCache();
    }
    ~SettingsFaultTest() override {
        Engine::Resources::SetRoot({});
        // The overload with an error code does not throw, which matters inside a destructor.
        std::error_code ignored;
        fs::remove_all(assets, ignored);
    }

    // The process id keeps test processes running side by side out of each other's folder. This
    // member must stay above the variable, whose initializer reads it.
    fs::path assets = fs::temp_directory_path() / ("ruvor-settings-faults-" + std::to_string(getpid()));
    Engine::ScopedEnv assetsVariable{"RUVOR_ASSETS", assets.c_str()};
    Engine::LogCapture logs;
};

// A number no double holds used to throw past the loaders; now the asset is reported and the defaults stay.
TEST_F(SettingsFaultTest, ANumberOutOfRangeKeepsTheDefaultsAndNamesTheAsset) {
    // The largest double is about 1.8e308, so 1e400 is well-formed JSON that has no finite value.
    struct Case {
        const char* asset;
        const char* content;
        std::function<bool()> loadsDefaults;
    } cases[] = {
        {"Settings/GameSettings", R"({"ControlMode": "simple", "VehicleIcons": [], "startMoney": 1e400})",
         [] { return GameSettings::Load("Settings/GameSettings")->ControlMode == GameSettings().ControlMode; }},
        {"Settings/VehicleSettings", R"({"commonCars": [{"price": 1e400}]})",
         [] { return VehicleSettings::Load("Settings/VehicleSettings")->commonCars.empty(); }},
        {"Settings/DogSettings", R"({"dogs": [], "expTable": [10, 1e400]})",
         [] { return DogSettings::Load("Settings/DogSettings")->GetMaxLevel() == DogSettings().GetMaxLevel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        logs.Clear();
        std::ofstream(assets / (std::string(c.asset) + ".json")) << c.content;
        bool defaults = false;
        EXPECT_NO_THROW(defaults = c.loadsDefaults());
        EXPECT_TRUE(defaults);
        // At least one and not exactly one, because fields left out of the asset may be reported
        // as well.
        ASSERT_GE(logs.Count(Engine::LogLevel::Error), 1u);
        bool faultNamed = false;
        for (const auto& entry : logs.Entries()) {
            // Each message has to name the asset in quotes, while the number itself need only turn
            // up in one of them.
            EXPECT_NE(entry.message.find(std::string("'") + c.asset + "'"), std::string::npos) << entry.message;
            faultNamed = faultNamed || entry.message.find("1e400") != std::string::npos;
        }
        EXPECT_TRUE(faultNamed);
    }
}

}  // namespace
}  // namespace App
