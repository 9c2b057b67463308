#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Renderer;
}

namespace App {

// A far ground piece: its renderer is drawn only while the main camera is within a ring of distances
// on the ground plane, so the detailed ground nearby is not drawn twice.
class LODGround : public Engine::Behaviour {
public:
    float dist_near = 600.0f;
    float dist_far = 2000000.0f;

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Renderer> renderer;
    float obj_xpos = 0.0f;
    float obj_zpos = 0.0f;
    float dist_near_quad = 0.0f;
    float dist_far_quad = 0.0f;
};

}  // namespace App
