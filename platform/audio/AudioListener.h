#pragma once

#include "platform/core/Component.h"

namespace Engine {

// The ears of the current world: where sound is heard from (the transform of the first enabled listener)
// and one volume over every source that does not ignore it.
class AudioListener final : public Behaviour {
public:
    static float Volume();
    // Kept within 0 to 1.
    static void SetVolume(float value);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
