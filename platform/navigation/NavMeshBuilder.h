#pragma once

#include <memory>

#include "platform/core/Tags.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace Engine {

class World;

// Builds tiled navigation meshes that obstacles can carve.
class NavMeshBuilder {
public:
    // Throws std::invalid_argument for bad input or settings, std::runtime_error when the build fails.
    static std::unique_ptr<NavMesh> Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
    // From the static colliders on the layers and the enabled modifier volumes of the world; the mesh belongs to
    // the active scene and goes when it unloads.
    static std::unique_ptr<NavMesh> BuildFromScene(World& world, const NavMeshBuildSettings& settings,
                                                   int layerMask = LayerMask::Everything);
};

}  // namespace Engine
