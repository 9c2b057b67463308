#pragma once

#include <string_view>

namespace Engine {
class GameObject;
}

namespace App::Content {

// What makes a city NPC (his AI child made by AddNpcAI) a police officer or a paramedic: his duty module, off
// until his brain turns it on, which it does while he is out of his vehicle with a vehicle of his own or a body
// to attend.
void AddPoliceDuty(Engine::GameObject& npc);
void AddParamedicDuty(Engine::GameObject& npc);

// The AI that makes an AI-driven police car or ambulance attend dead bodies (and the police car chase a
// wanted player it sees): added to the car of that catalogue id (the police car's to the motorbike too, whose
// police work the traffic switches off on a civilian's bike), nothing for another car.
void AddEmergencyAI(Engine::GameObject& car, std::string_view carId);

}  // namespace App::Content
