#pragma once

#include "platform/navigation/NavMeshAreas.h"

namespace Engine {

// Which areas a query may cross and what each costs.
struct NavMeshQueryFilter {
    int areaMask = NavMeshAreas::AllAreas;
    NavMeshAreas::Costs areaCosts = NavMeshAreas::DefaultCosts();

    static NavMeshQueryFilter FromMask(int mask) {
        NavMeshQueryFilter f;
        f.areaMask = mask;
        return f;
    }
};

}  // namespace Engine
