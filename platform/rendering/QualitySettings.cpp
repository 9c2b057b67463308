/*
 * Holds the graphics quality values of the current world and guards changes to them. Each static
 * call that reads or sets a value fetches that world's QualityState through State(), so switching
 * the current world switches the values seen. Choosing a level copies a preset row over the four
 * rendering values; the single setters then change one value and leave the stored level as it was.
 */
#include "platform/rendering/QualitySettings.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/core/WorldModule.h"
#include "platform/text/Format.h"

namespace Engine {

namespace {

struct Preset {
    float lodBias;
    ShadowQuality shadows;
    int antiAliasing;
    int masterTextureLimit;
};

// Rows are indexed by level, in the order of Names(). SetQualityLevel checks a level against
// Names() alone, so a name added there needs a row here too, or Apply reads past the end.
const std::vector<Preset>& Presets() {
    static const std::vector<Preset> presets = {
        {0.3f, ShadowQuality::Disable, 0, 1},  {0.4f, ShadowQuality::Disable, 0, 0},
        {0.7f, ShadowQuality::HardOnly, 0, 0}, {1.0f, ShadowQuality::All, 2, 0},
        {1.5f, ShadowQuality::All, 4, 0},      {2.0f, ShadowQuality::All, 8, 0},
    };
    return presets;
}

constexpr int DefaultLevel = 3;

// The quality state of one world, so that every world (and every test) starts from the default level.
class QualityState final : public WorldModule {
public:
    // Replaces the field defaults below: antiAliasing starts at 0 but is 2 once level 3 is
    // applied.
    explicit QualityState(World&) { Apply(DefaultLevel); }

    // Overwrites values set one by one earlier; the sleep time-out is not part of a preset and
    // survives. Expects a level already checked, 0 to 5. Level 4, for example, gives a LOD bias of
    // 1.5 and 4 samples.
    void Apply(int newLevel) {
        const Preset& p = Presets()[static_cast<std::size_t>(newLevel)];
        level = newLevel;
        lodBias = p.lodBias;
        shadows = p.shadows;
        antiAliasing = p.antiAliasing;
        masterTextureLimit = p.masterTextureLimit;
    }

    int level = DefaultLevel;
    float lodBias = 1.0f;
    ShadowQuality shadows = ShadowQuality::All;
    int antiAliasing = 0;
    int masterTextureLimit = 0;
    int sleepTimeout = QualitySettings::SystemSetting;
};

QualityState& State() { return World::Current().Module<QualityState>(); }

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level >= static_cast<int>(Names().size()))
        throw std::out_of_range(Format("quality level {0} is not one of the {1} levels", level, Names().size()));
    State().Apply(level);
}

float QualitySettings::LodBias() { return State().lodBias; }
void QualitySettings::SetLodBias(float value) { State().lodBias = value; }
ShadowQuality QualitySettings::Shadows() { return State().shadows; }
void QualitySettings::SetShadows(ShadowQuality value) { State().shadows = value; }
int QualitySettings::AntiAliasing() { return State().antiAliasing; }

void QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8)
        throw std::invalid_argument(Format("anti-aliasing takes 0, 2, 4 or 8 samples, got {0}", samples));
    State().antiAliasing = samples;
}

int QualitySettings::MasterTextureLimit() { return State().masterTextureLimit; }

void QualitySettings::SetMasterTextureLimit(int value) {
    if (value < 0) throw std::invalid_argument(Format("the texture limit cannot be negative, got {0}", value));
    State().masterTextureLimit = value;
}

int QualitySettings::SleepTimeout() { return State().sleepTimeout; }

void QualitySettings::SetSleepTimeout(int value) {
    // SystemSetting (-2) is the lowest value accepted: -1 and 0 pass, -3 throws and leaves the old
    // value in place.
    if (value < SystemSetting)
        throw std::invalid_argument(Format("sleep time-out {0} is neither seconds nor a special value", value));
    State().sleepTimeout = value;
}

}  // namespace Engine
