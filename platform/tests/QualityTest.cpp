/*
 * Checks the static quality settings through their own setters and getters: setting a level writes
 * a whole preset, a single setter then changes one value and leaves the level alone, and bad
 * arguments throw. The values belong to whichever World is current, so a nested World shows the
 * defaults and leaving it brings back the earlier ones.
 */
#include <stdexcept>

#include "platform/rendering/QualitySettings.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class QualityTest : public EngineTest {};

TEST_F(QualityTest, EachLevelAppliesItsPresetAndSingleSettingsChangeAfterwards) {
    ASSERT_EQ(6u, QualitySettings::Names().size());
    struct Level {
        int level;
        float lodBias;
        ShadowQuality shadows;
        int antiAliasing;
        int textureLimit;
    } levels[] = {
        {0, 0.3f, ShadowQuality::Disable, 0, 1},
        {2, 0.7f, ShadowQuality::HardOnly, 0, 0},
        {5, 2.0f, ShadowQuality::All, 8, 0},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(QualitySettings::Names()[static_cast<std::size_t>(l.level)]);
        // No row expects 9, so a level that failed to write its bias would show: level 2 has to
        // turn 9 into 0.7.
        QualitySettings::SetLodBias(9.0f);
        QualitySettings::SetQualityLevel(l.level);
        EXPECT_EQ(l.level, QualitySettings::GetQualityLevel());
        EXPECT_FLOAT_EQ(l.lodBias, QualitySettings::LodBias());
        EXPECT_EQ(l.shadows, QualitySettings::Shadows());
        EXPECT_EQ(l.antiAliasing, QualitySettings::AntiAliasing());
        EXPECT_EQ(l.textureLimit, QualitySettings::MasterTextureLimit());
    }
    // The loop ends on level 5 (bias 2, all shadows, 8 samples), so all three new values differ
    // from that preset.
    QualitySettings::SetLodBias(2.5f);
    QualitySettings::SetShadows(ShadowQuality::Disable);
    QualitySettings::SetAntiAliasing(2);
    EXPECT_FLOAT_EQ(2.5f, QualitySettings::LodBias());
    EXPECT_EQ(ShadowQuality::Disable, QualitySettings::Shadows());
    EXPECT_EQ(2, QualitySettings::AntiAliasing());
    EXPECT_EQ(5, QualitySettings::GetQualityLevel()) << "single settings do not change the level";
}

TEST_F(QualityTest, BadValuesAreRefused) {
    EXPECT_THROW(QualitySettings::SetQualityLevel(-1), std::out_of_range);
    EXPECT_THROW(QualitySettings::SetQualityLevel(6), std::out_of_range);
    // The accepted counts seen above are 0, 2 and 8; 1 and 3 lie between them and are still
    // refused.
    for (int samples : {1, 3, 16, -2}) EXPECT_THROW(QualitySettings::SetAntiAliasing(samples), std::invalid_argument);
    EXPECT_THROW(QualitySettings::SetMasterTextureLimit(-1), std::invalid_argument);
    EXPECT_THROW(QualitySettings::SetSleepTimeout(-3), std::invalid_argument);
    QualitySettings::SetSleepTimeout(QualitySettings::NeverSleep);
    EXPECT_EQ(-1, QualitySettings::SleepTimeout());
}

TEST_F(QualityTest, EveryWorldStartsAtTheDefaultLevel) {
    QualitySettings::SetQualityLevel(0);
    QualitySettings::SetSleepTimeout(QualitySettings::NeverSleep);
    {
        // Becomes the current world on construction and gives way to the first one at the closing
        // brace.
        World other;
        EXPECT_EQ(3, QualitySettings::GetQualityLevel());
        EXPECT_EQ(QualitySettings::SystemSetting, QualitySettings::SleepTimeout());
    }
    EXPECT_EQ(0, QualitySettings::GetQualityLevel()) << "the first world is current again";
}

}  // namespace
}  // namespace Engine
