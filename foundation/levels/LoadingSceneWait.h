#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Scene;
enum class LoadSceneMode;
}  // namespace Engine

namespace App {

// A cover over a scene that has just loaded: it hides its own object 2 s after every scene-loaded notice,
// the load of its own scene included when it is enabled before that notice.
class LoadingSceneWait : public Engine::Behaviour {
public:
    static constexpr float HideDelaySeconds = 2.0f;

    LoadingSceneWait();

    void OnEnable() override;
    void OnDisable() override;

    void Disable();

private:
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
};

}  // namespace App
