#pragma once

#include <memory>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace Engine {

// Builds tiled navigation meshes that obstacles can carve.
class NavMeshBuilder {
public:
    // Throws std::invalid_argument for bad input or settings, std::runtime_error when the build fails.
    static std::unique_ptr<NavMesh> Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
};

}  // namespace Engine
