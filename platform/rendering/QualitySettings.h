#pragma once

#include <string>
#include <vector>

namespace Engine {

enum class ShadowQuality { Disable, HardOnly, All };

// The graphics quality of the current world: a level from a fixed list of named presets, and the settings
// a level sets, which the game may change one by one afterwards.
class QualitySettings {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static const std::vector<std::string>& Names();
    static int GetQualityLevel();
    // Applies the level's preset. Throws std::out_of_range for a level outside Names().
    static void SetQualityLevel(int level);

    static float LodBias();
    static void SetLodBias(float value);
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality value);
    // Samples per pixel: 0, 2, 4 or 8 (std::invalid_argument otherwise).
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    // Mip levels skipped for every texture: 0 is full resolution, 1 half, and so on (negative throws
    // std::invalid_argument).
    static int MasterTextureLimit();
    static void SetMasterTextureLimit(int value);
    // Seconds of no input before the screen dims, or NeverSleep, or SystemSetting (other negatives throw
    // std::invalid_argument).
    static int SleepTimeout();
    static void SetSleepTimeout(int value);
};

}  // namespace Engine
