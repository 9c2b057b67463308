#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// The player's helicopter, graybox: a cabin open at the sides with the pilot's seat, a tail boom, a rotor that
// spins while in use (still blades when parked), a camera point on a pivot that the lever pitches, skids that
// rest on the cruising floor, a burning rotor and a burned model for its crash, and a minigun under its nose that
// the pilot fires in flight. Made once and kept.
const std::shared_ptr<Engine::Template>& HelicopterTemplate();

// The floor a flying helicopter rests on, its top at `height`, tagged "HeliGroundCollider": under the whole
// city, it meets the helicopters' skids and nothing else (it declares their layers so). Made before any
// helicopter, which finds it when created.
Engine::GameObject* MakeCruisingFloor(float height);

// The flight services and the city's helicopter: the lever service, the cruising floor (off until a
// helicopter has risen to it), and the helicopter on its pad on the school's roof, south of the park.
void PlaceHelicopter();

// The pilot's screen under the screen switcher; on touch it shows the lever beside the camera pad and the
// minigun's trigger, "MiniGunButton", over the other buttons.
void BuildHelicopterPanel(Engine::GameObject& switcher);

}  // namespace App::Content
