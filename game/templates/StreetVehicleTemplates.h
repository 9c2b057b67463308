#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The city's bicycle, graybox: a frame on two wheel colliders that carry it while the player rides, a
// lying-down body otherwise, both handle triggers, a seat, grips and pedals for the rider, and visible wheels,
// pedals and handlebar that turn with the ride. Made once and kept (a template's identity is its address).
const std::shared_ptr<Engine::Template>& BicycleTemplate();
// The city's gyroboard, graybox: a deck on one wheel collider, the rider standing on it; a lying-down body
// while nobody rides.
const std::shared_ptr<Engine::Template>& GyroboardTemplate();
// The city's skateboard, graybox: a deck on one wheel collider with its own animated deck, sounds, ramp
// tracking and crash rules; a flat body lying on the ground while nobody rides.
const std::shared_ptr<Engine::Template>& SkateboardTemplate();

// Puts the three under the resource paths of their vehicle catalogue entries (every skateboard entry is the
// one skateboard), so that the catalogue hands them out by category, as the pedestrian spawner asks for them.
void RegisterStreetVehicleTemplates();

}  // namespace App::Content
