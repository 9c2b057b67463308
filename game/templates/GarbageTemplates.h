#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// The garbage truck's body: long, with its cab at the front and the cargo box behind it.
struct GarbageTruckSize {
    static constexpr float Length = 7.6f;
    static constexpr float Width = 2.4f;
    static constexpr float BodyHeight = 1.5f;
};

// The garbage truck's own parts on a road car of its size: the lifting gear (pitchfork with its container
// detector, cargo box, the gear's animator and sounds, trash and garbage effects), the player's gear controls,
// the job and the AI that empties containers from traffic. The car templates call it for the garbage truck.
void FitOutGarbageTruck(Engine::GameObject& root);

// A street container ("Dumpster"): solid, with the contact collider a truck's pitchfork reacts to, the
// approach and finish points of the AI trucks and their detection trigger, the lid animation, the target
// markers and the emptying sound. It stands with its local +X towards the road it is emptied from.
const std::shared_ptr<Engine::Template>& DumpsterTemplate();

// The landfill: a dump tagged "Dump" with its light, lit while it is the job's target.
const std::shared_ptr<Engine::Template>& LandfillTemplate();

// The load gauge on the HUD, shown while the player drives a garbage truck.
void BuildGarbageGauge();

}  // namespace App::Content
