#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The city's motorbike, graybox: a body on two wheel colliders with the motorbike's drive, the player's
// input, engine sound, a leaning frame whose handlebar and wheels follow the ride, the crash rules that throw
// the rider off, a handle to get on by, a seat, grips and pegs, and the skid effects of an AI rider's hard
// braking. A parked one is braked to rest. Made once and kept (a template's identity is its address).
const std::shared_ptr<Engine::Template>& MotorbikeTemplate();

// Registers the motorbike at its catalogue resource path ("Vehicles/Motorbike"), so that a parking spot
// with the id "Motorbike" finds it.
void RegisterMotorbikeTemplates();

}  // namespace App::Content
