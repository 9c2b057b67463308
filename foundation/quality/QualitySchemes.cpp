#include "foundation/quality/QualitySchemes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

namespace App {

int QualitySchemes::LevelOf(float graphicQuality) {
    // A NaN would pass the clamp and has no whole part; the lightest level is the safe reading.
    if (std::isnan(graphicQuality)) {
        Engine::Debug::LogError("The graphics level is not a number: level 0 is used.");
        return 0;
    }
    // The clamp comes before the cast because converting a float outside int's range is undefined.
    // 7.5 gives 3 and -2 gives 0.
    return static_cast<int>(std::clamp(graphicQuality, 0.0f, static_cast<float>(LevelCount - 1)));
}

const QualityScheme& QualitySchemes::DefaultScheme() {
    // Static, so the returned reference stays valid after the call.
    static const QualityScheme safeDefault;
    return safeDefault;
}

const QualityScheme& QualitySchemes::SchemeFor(float graphicQuality) const {
    const int level = LevelOf(graphicQuality);
    const int count = static_cast<int>(schemes.size());
    // Tested first, since back() on an empty vector is undefined.
    if (count == 0) {
        Engine::Debug::LogError("Quality schemes hold no scheme: graphics level {0} uses the default scheme.", level);
        return DefaultScheme();
    }
    // With two schemes, level 3 gets the one at index 1.
    if (level >= count) {
        Engine::Debug::LogError("Quality schemes hold {0} of the {1} graphics levels: level {2} uses level {3}.",
                                count, LevelCount, level, count - 1);
        return schemes.back();
    }
    if (count < LevelCount) {
        Engine::Debug::LogError("Quality schemes hold {0} of the {1} graphics levels.", count, LevelCount);
    }
    return schemes[static_cast<std::size_t>(level)];
}

}  // namespace App
