#pragma once

#include "platform/core/Object.h"
#include "platform/rendering/Camera.h"

namespace Engine {

// The view used while the scene has no main camera: a plain camera of the back end's own, behind and above the
// object tagged "Player" (or the origin), looking at it. Made on first need, again after a scene change
// destroyed it, and switched off while a main camera exists.
class FallbackCamera {
public:
    // The main camera, or the fallback placed for this frame.
    Camera& ViewFor();

private:
    Ref<Camera> camera;
};

}  // namespace Engine
