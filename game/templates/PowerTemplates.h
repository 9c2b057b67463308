#pragma once

namespace Engine {
class GameObject;
}

namespace App::Content {

// The city player's flight: wings on the back (two pale panels in the graybox look) and the flight module in
// the wings style.
void FitPlayerFlight(Engine::GameObject& root);

// The city player's magic: the storm, shield and hammer shock wave from the powers' templates, the fight asset's
// storm move as the magic move, which calls the storm up, and the laser eyes.
void FitPlayerMagic(Engine::GameObject& root);

// The screen shown while the player flies, under the panels' switcher: the stick, the fly button (which
// ends the flight), the throwables, the powers and the player's state.
void BuildFlyingPanel(Engine::GameObject& switcher);

}  // namespace App::Content
