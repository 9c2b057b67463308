#pragma once

#include <glm/glm.hpp>

namespace App::Content {

// The plan of the game scene's city: a square grid of blocks with roads between them and around them. The
// pavements, squares and the park are at height 0; the roads lie a kerb lower. The middle block is the park,
// whose central square is at the origin.
struct CityPlan {
    static constexpr int BlocksPerSide = 3;
    // Kerb to kerb.
    static constexpr float BlockSize = 44.0f;
    static constexpr float RoadWidth = 12.0f;
    static constexpr float PavementWidth = 3.0f;
    static constexpr float KerbHeight = 0.15f;
    static constexpr float BlockPitch = BlockSize + RoadWidth;
    // From the centre to the outer edge of the ring road.
    static constexpr float HalfExtent = BlocksPerSide * BlockPitch / 2.0f + RoadWidth / 2.0f;

    // Centre of a block on the pavement level; column west to east and row south to north, each from 0.
    static glm::vec3 BlockCentre(int column, int row);
    // Centre line of the k-th road from the west (roads running north) or from the south (running east).
    static float RoadLine(int k);

    // The service vehicles' depot, on the field beyond the west side of the ring road: the bays of the
    // vehicles too wide to stand in a kerb lane without narrowing the traffic's lane (the fire truck, the bus,
    // the garbage truck), side by side and facing the ring road they drive onto.
    enum class DepotBay { Firetruck, Bus, GarbageTruck };
    static constexpr float DepotYaw = 90.0f;
    static constexpr glm::vec3 DepotBayPosition(DepotBay bay) {
        constexpr float FromRoadEdge = 12.0f, BaySpacing = 12.0f;
        return {-(HalfExtent + FromRoadEdge), -KerbHeight, BaySpacing * (static_cast<float>(bay) - 1.0f)};
    }
};

// The four sides of the city's square grid (north is +Z, east +X), and the unit direction toward one.
enum class Side { North, South, East, West };
glm::vec3 Outward(Side side);

// Builds the static city: its view (below), the hospital's and police station's spawn markers before their
// doors, the road network with its traffic services (CityRoads.h), the parking spots where empty cars are kept
// around the player, and the service of short-lived effects. The people who live in it (the human pools) come
// with the player, as their services find him (NpcTemplates.h).
void BuildCity();

// Builds what the city looks like, solid: ground, roads with their markings, kerbed blocks with their
// buildings, the park, street lamps and the sun; nothing that the game's services look up. For a view of the
// city where no game runs.
void BuildCityView();

}  // namespace App::Content
