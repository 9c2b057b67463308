#pragma once

namespace Engine {
class GameObject;
class Transform;
}

namespace App::Camera {

// The player's camera rig: the camera manager with its seven cameras, the follow camera's rig controller
// with the six named motors and the look input. It moves the scene's main camera, which must exist, as must
// the player the follow camera looks at. Made under a parent, it starts (and the menus put it back) at the
// parent's pose: the follow camera resets the rig's local pose whenever it is enabled.
Engine::GameObject* BuildCameraRig(Engine::Transform* parent = nullptr);

}  // namespace App::Camera
