#pragma once

#include <array>
#include <string_view>

namespace Engine {

// One entry of the area table: its name and the cost of crossing one metre of it.
struct NavMeshArea {
    std::string_view name;
    float cost;
};

// The navigation areas. A polygon of area a carries the flag 1 << a, so an area mask selects areas bit by bit.
// Polygon flags are 16 bits wide, hence 16 areas.
class NavMeshAreas {
public:
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1;
    static constexpr int Jump = 2;
    // Walkable but avoided (cost 5); fleeing humans make it free for themselves.
    static constexpr int Avoided = 3;
    static constexpr int Count = 16;
    static constexpr int AllAreas = -1;

    using Costs = std::array<float, Count>;

    // Names and default costs; unnamed areas cost 1.
    static const std::array<NavMeshArea, Count>& Table();
    static Costs DefaultCosts();
    static float DefaultCost(int area);
    // -1 when no area has that name.
    static int NameToArea(std::string_view name);
    static bool IsValid(int area) { return area >= 0 && area < Count; }
    // Throws std::out_of_range naming the caller for an area outside the table.
    static void Require(int area, std::string_view caller);
};

}  // namespace Engine
