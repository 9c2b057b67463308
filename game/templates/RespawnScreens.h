#pragma once

namespace Engine {
class GameObject;
}

namespace App::Content {

// The two screens between a player's fall and his respawn, hidden until asked for, under the screen switcher:
// the Dead screen the respawner shows 3 s after a death, and the Busted screen the wanted level shows at an
// arrest. Each is a veil with a title and a line saying where he will wake up; neither keeps any of the
// shared HUD, so nothing can be pressed while the respawn is pending.
void BuildRespawnScreens(Engine::GameObject& switcher);

}  // namespace App::Content
