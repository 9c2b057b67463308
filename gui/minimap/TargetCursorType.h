#pragma once

#include <cstdint>

namespace App::GUI {

// The icon a target shows on the minimap: the job missions' kinds and the quest objective.
enum class TargetCursorType : std::int32_t {
    None = 0,
    Taxi = 1,
    Fire = 2,
    Ambulance = 3,
    Container = 4,
    Landfill = 5,
    Objective = 6,
    BusStop = 7,
    Police = 8,
};

}  // namespace App::GUI
