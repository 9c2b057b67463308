#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
}

namespace App::Combat {

// The blast of an effect template: a sound and a push for the bodies around; the damage is the payload's.
class Explosion : public Engine::Behaviour {
public:
    void Start() override;

    void SetSounds(std::vector<std::shared_ptr<Engine::AudioClip>> value) { sounds = std::move(value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Force() const { return force; }
    void SetForce(float value) { force = value; }

private:
    std::vector<std::shared_ptr<Engine::AudioClip>> sounds;
    float radius = 10.0f;
    float force = 1000.0f;
};

}  // namespace App::Combat
