#pragma once

#include <glm/glm.hpp>

#include "platform/rendering/Bounds.h"

namespace App::Content {

// The airfield east of the city, past the outskirts: one flat slab of layer "Ground" (its top level with the
// city's ground) carrying an east-west runway, an apron with hangars north of the runway's west end, and a
// terminal gate beside the apron. Positions are world positions on the slab's top; yaws in degrees about +Y.
struct AirfieldPlan {
    static constexpr float GroundLevel = -0.15f;
    // Grass reaches well past the runway's east end, under the approach.
    static constexpr glm::vec3 SlabCentre{410.0f, GroundLevel, 0.0f};
    static constexpr glm::vec3 SlabSize{580.0f, 1.0f, 200.0f};

    // Take-offs run east along it, landings come in from the west.
    static constexpr glm::vec3 RunwayCentre{320.0f, GroundLevel, -25.0f};
    static constexpr float RunwayLength = 320.0f;
    static constexpr float RunwayWidth = 30.0f;
    static constexpr float RunwayYaw = 90.0f;
    static glm::vec3 RunwayStart() { return RunwayCentre - glm::vec3(RunwayLength / 2.0f, 0.0f, 0.0f); }
    static glm::vec3 RunwayEnd() { return RunwayCentre + glm::vec3(RunwayLength / 2.0f, 0.0f, 0.0f); }

    // Where the player's airplanes wait, facing the runway (east): the first at the runway's threshold, the others
    // on the apron. The parked airplanes take the first two; bought ones are put on the others.
    static constexpr glm::vec3 AirplaneSpots[] = {{180.0f, GroundLevel, -25.0f},
                                                  {170.0f, GroundLevel, 15.0f},
                                                  {195.0f, GroundLevel, 15.0f},
                                                  {220.0f, GroundLevel, 15.0f}};
    static constexpr float AirplaneSpotYaw = 90.0f;
    static constexpr int ParkedAirplanes = 2;

    // The hangars stand in a row along the apron's north edge.
    static constexpr glm::vec3 HangarsCentre{195.0f, GroundLevel, 50.0f};
    // The terminal's gate, east of the hangars, where passengers walk out to an airliner on the apron.
    static constexpr glm::vec3 GateAt{260.0f, GroundLevel, 40.0f};
    static constexpr glm::vec3 AirlinerStandAt{260.0f, GroundLevel, 15.0f};

    // The zone in which the air traffic runs, relative to the slab's centre: the airfield and the air above it,
    // from the city's outskirts (x 100) to the slab's far end; the city itself lies outside.
    static constexpr Engine::Bounds AirportZone{{-10.0f, 150.0f, 0.0f}, {300.0f, 250.0f, 220.0f}};
    // The playable area that a flown airplane must stay in (the border checker's), in world space.
    static constexpr Engine::Bounds PlayableArea{{200.0f, 250.0f, 0.0f}, {1000.0f, 500.0f, 800.0f}};
};

// The airfield's ground, runway, apron and hangars, the playable area's borders with the airplane's border
// checker, and the two parked airplanes (a propeller airplane at the runway's threshold and a jet on the apron).
void PlaceAirfield();

}  // namespace App::Content
