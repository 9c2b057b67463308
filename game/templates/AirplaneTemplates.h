#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// The player's airplanes of the catalogue, graybox: a fuselage with wings and tail on three wheels (nose and
// two mains), a seat open to the sky, a chase camera point behind, the flight model with its switch, the
// player's input, engine, wind and crash sounds, and a health. The propeller airplane ("Propeller") spins its
// propeller and blurs it at speed; the jet ("Jet") is faster and shows its exhaust. Made once and kept.
const std::shared_ptr<Engine::Template>& PropellerAirplaneTemplate();
const std::shared_ptr<Engine::Template>& JetAirplaneTemplate();

// Registers both under their catalogue paths ("Vehicles/Propeller", "Vehicles/Jet"), for the prefabs manager.
void RegisterAirplaneTemplates();

// The pilot's screen under the screen switcher: the border warning with its countdown and the reset button,
// shown while the airplane is stuck.
void BuildAirplanePanel(Engine::GameObject& switcher);

}  // namespace App::Content
