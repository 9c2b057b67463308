/*
 * Holds the fixed table of navigation areas and answers lookups of names and default costs from
 * it. The table is filled once, on first use, and only read afterwards, so DefaultCosts hands out
 * a separate copy that its caller may change.
 */
#include "platform/navigation/NavMeshAreas.h"

#include <stdexcept>
#include <string>

namespace Engine {

const std::array<NavMeshArea, NavMeshAreas::Count>& NavMeshAreas::Table() {
    static const std::array<NavMeshArea, Count> table = [] {
        std::array<NavMeshArea, Count> t{};
        for (auto& entry : t) entry = {"", 1.0f};
        t[Walkable] = {"Walkable", 1.0f};
        t[NotWalkable] = {"Not Walkable", 1.0f};
        t[Jump] = {"Jump", 2.0f};
        t[Avoided] = {"Avoided", 5.0f};
        return t;
    }();
    return table;
}

NavMeshAreas::Costs NavMeshAreas::DefaultCosts() {
    Costs costs{};
    for (int i = 0; i < Count; ++i) costs[i] = Table()[i].cost;
    return costs;
}

float NavMeshAreas::DefaultCost(int area) {
    // The range check must come before the lookup, because operator[] of std::array does not
    // check: area 16 throws here and never reaches the table.
    Require(area, "NavMeshAreas::DefaultCost");
    return Table()[area].cost;
}

int NavMeshAreas::NameToArea(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (Table()[i].name == name) return i;
    return -1;
}

void NavMeshAreas::Require(int area, std::string_view caller) {
    if (!IsValid(area))
        throw std::out_of_range(std::string(caller) + ": navigation area " + std::to_string(area) +
                                " is outside 0.." + std::to_string(Count - 1));
}

}  // namespace Engine
