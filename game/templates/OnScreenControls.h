#pragma once

namespace Engine {
class GameObject;
}

namespace App::Content {

// The controls the player reads from the touch kit: the movement stick "Joystick" at the bottom left, the
// "CameraPad" over the right half of the screen, the buttons of walking, fighting and the powers at the bottom
// right, above the pad, with the throw's, the magic's and the sticky rockets' over them, and the flight's over the
// stick. In keyboard mode they are hidden and the stick follows the keyboard's movement axes, because the player's
// movement is read from the stick in every control mode.
Engine::GameObject* BuildOnScreenControls();

}  // namespace App::Content
