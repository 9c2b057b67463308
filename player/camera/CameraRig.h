#pragma once

namespace Engine {
class GameObject;
}

namespace App::Camera {

// The player's camera rig: the camera manager with its seven cameras, the follow camera's rig controller
// with the six named motors and the look input. It moves the scene's main camera, which must exist, as must
// the player the follow camera looks at.
Engine::GameObject* BuildCameraRig();

}  // namespace App::Camera
