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

}  // namespace App::Content
