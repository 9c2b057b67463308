#pragma once

#include <cstdint>

namespace App::AI {

enum class NavmeshWalkerSpeed : std::int32_t { Stand = 0, Walk = 1, Run = 2, RunFast = 3 };

}  // namespace App::AI
