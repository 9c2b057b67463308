#pragma once

namespace App::AI {

// The kinds of pooled NPC humans.
enum class EnemyType { Civil = 0, Police = 1, Rescuer = 2 };

}  // namespace App::AI
