#pragma once

namespace Engine {

// The agent size a navigation mesh is built for, and the voxel resolution of the build.
struct NavMeshBuildSettings {
    int agentTypeId = 0;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // Highest step the agent walks up.
    float agentClimb = 0.4f;
    // Steepest walkable slope, degrees.
    float agentSlope = 45.0f;
    // Horizontal and vertical voxel size, metres.
    float cellSize = 0.3f;
    float cellHeight = 0.1f;
    // Tile side in cells. Enlarged by the build when the grid would not fit the tile bits of a polygon id.
    int tileSize = 64;
    // Obstacles that can carve at the same time.
    int maxObstacles = 1024;

    static NavMeshBuildSettings Humanoid() { return {}; }
    static NavMeshBuildSettings Vehicle() {
        NavMeshBuildSettings s;
        s.agentTypeId = 1;
        s.agentRadius = 1.5f;
        s.agentHeight = 2.5f;
        s.agentClimb = 0.5f;
        s.agentSlope = 30.0f;
        s.cellSize = 0.5f;
        s.cellHeight = 0.1f;
        return s;
    }
};

}  // namespace Engine
