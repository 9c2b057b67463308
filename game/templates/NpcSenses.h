#pragma once

#include <vector>

#include "ai/modules/fight/FightAILevel.h"
#include "foundation/classification/GunType.h"

namespace Engine {
class GameObject;
}

namespace App::Content {

// What a city NPC perceives, remembers and fights with: on its AI child the perception with the city's sight
// bands, the aggression memory and the melee and shooting modules (the perception and the modules off until
// its brain switches them on); on
// its body the vehicle drivers and handle sensor it pulls the player out of a vehicle with, and the gun
// module with the city's guns of those types (none: unarmed).
void AddNpcSenses(Engine::GameObject& body, Engine::GameObject& ai, const std::vector<GunType>& guns,
                  AI::FightAILevel fightLevel);

}  // namespace App::Content
