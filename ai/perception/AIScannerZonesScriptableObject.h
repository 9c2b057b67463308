#pragma once

#include <vector>

namespace App::AI {

// One distance band of a scanner's sight: how a player inside it is picked up and how long a track lasts.
struct AIScannerZone {
    // The band covers distances up to and including this one.
    float maxDistance = 0.0f;
    // A player not yet tracked can be picked up here.
    bool trackNew = false;
    float keepTrackDuration = 0.0f;
    // A new track needs no view cone.
    bool use360Angle = false;
    // A new track needs a clear line to the player.
    bool useRaycast = false;
    // Renewing a track needs a clear line too.
    bool useRaycastTracked = false;
};

// The sight bands of the scanners, nearest first. Authored with the NPC templates.
struct AIScannerZonesScriptableObject {
    std::vector<AIScannerZone> zones;

    // The first band, in table order, that reaches the distance; null beyond the table.
    const AIScannerZone* GetZone(float distance) const {
        for (const AIScannerZone& zone : zones)
            if (zone.maxDistance >= distance) return &zone;
        return nullptr;
    }
};

}  // namespace App::AI
