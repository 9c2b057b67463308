#pragma once

namespace App::AI {

// The character of an NPC human, which decides how it answers aggression.
enum class AITemperament { Brave = 0, Fearful = 1, Policeman = 2 };

namespace AITemperamentUtils {
// Brave people and police officers shoot back when they are armed.
constexpr bool IsShooter(AITemperament temperament) {
    return temperament == AITemperament::Brave || temperament == AITemperament::Policeman;
}
}  // namespace AITemperamentUtils

}  // namespace App::AI
