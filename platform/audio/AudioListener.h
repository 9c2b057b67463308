#pragma once

namespace Engine {

// The ears of the current world: one volume over every source that does not ignore it.
class AudioListener {
public:
    static float Volume();
    // Kept within 0 to 1.
    static void SetVolume(float value);
};

}  // namespace Engine
