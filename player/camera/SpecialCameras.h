#pragma once

#include "platform/core/Component.h"
#include "player/camera/ChaseCameras.h"
#include "player/camera/ShopCameras.h"
#include "player/camera/SkateboardCamera.h"

namespace App::Camera {

// The six special cameras of the rig beside the follow camera, which the camera manager switches: the chase
// cameras of the flying vehicles, the shops' views and the skateboard's orbit.

}  // namespace App::Camera
