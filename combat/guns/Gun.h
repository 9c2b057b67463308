#pragma once

#include <memory>

#include "foundation/classification/GunType.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App::Combat {

// A gun model that can sound its shot.
class Gun : public Engine::Behaviour {
public:
    GunType gunType = GunType::Unknown;
    std::shared_ptr<Engine::AudioClip> fireClip;

    void OnCreate() override;
    void Fire();

private:
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace App::Combat
