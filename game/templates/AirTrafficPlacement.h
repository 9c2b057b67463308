#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The air traffic's airliner ("AirlinerAI" of the catalogue), graybox: flown along its traffic's path, with its
// engine sound following the path's speed. Made once and kept.
const std::shared_ptr<Engine::Template>& AirlinerTemplate();

// The airfield's life, once the player and the scene's services exist (their lookups must not come first):
// the airplane spawner that owns the parked airplanes and places bought ones on the apron, a reported theft
// on the parked jet, and the air traffic over the airfield (landing, take-off from the gate, a circuit and a
// fly-past), one airliner at a time while the player is in the airport's zone.
void PlaceAirTraffic();

}  // namespace App::Content
