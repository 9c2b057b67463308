#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Animator;
}

namespace App {

// Gives a crowd of idle characters different idles: a random "RandomIdle" from 0 to 6 on the first frame,
// and a new one each frame the first layer is back in its "Start" state.
class RandomAnim : public Engine::Behaviour {
public:
    static constexpr int IdleVariants = 7;

    Engine::Ref<Engine::Animator> m_Animator;
    // The last number drawn.
    int random = 0;
    bool startAnim = false;

    void Start() override;
    void Update() override;

private:
    void Draw();
};

}  // namespace App
