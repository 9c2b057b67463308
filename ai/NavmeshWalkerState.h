#pragma once

#include <cstdint>

namespace App::AI {

// What the walker is doing. No command sets GoToPosition; it is kept so the numbering matches the saved
// and authored values.
enum class NavmeshWalkerState : std::int32_t { Stay = 0, GoToPosition = 1, RandomWalk = 2, FollowTarget = 3, Flee = 4 };

// Navmesh follows the agent's path; Free steers straight at the goal (or away from the chaser), off the mesh.
enum class NavmeshWalkerMode : std::int32_t { Navmesh = 0, Free = 1 };

}  // namespace App::AI
