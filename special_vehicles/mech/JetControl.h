#pragma once

#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace App::SpecialVehicles {

// One visible jet of a mech's jetpack with its sound. Jets start hidden; the jetpack lights and puts out all of
// them together.
class JetControl : public Engine::Behaviour {
public:
    void OnCreate() override;

    bool IsActive() const { return isActive; }
    // Shows or hides the jet's object and plays or stops its sound.
    void SetIsActivet(bool active);

private:
    Engine::Ref<Engine::AudioSource> audioSource;
    bool isActive = false;
};

}  // namespace App::SpecialVehicles
