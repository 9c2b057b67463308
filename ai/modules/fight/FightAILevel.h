#pragma once

namespace App::AI {

// How hard an NPC fights hand to hand: a lame one pauses long between short bursts of blows.
enum class FightAILevel { Lame = 0, Gangster = 1 };

}  // namespace App::AI
