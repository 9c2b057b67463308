#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
class Collider;
}  // namespace Engine

namespace App::Combat {

// A scene blast that goes off each time its object is enabled: it kills the people and vehicles around it,
// sets off the sounds of the wreckage and throws every rigid body about.
class exploze : public Engine::Behaviour {
public:
    float radius = 5.0f;
    float power = 10.0f;
    // Cries of the thrown bodies, one picked at random per body.
    std::vector<std::shared_ptr<Engine::AudioClip>> ragdoly;

    void OnEnable() override;

private:
    static constexpr float UpwardsModifier = 3.0f;

    void Affect(Engine::Collider& collider);
    void PlayCry(Engine::GameObject& body);
};

}  // namespace App::Combat
