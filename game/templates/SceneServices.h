#pragma once

namespace App::Content {

// What follows the saved graphics level in the game scene: the quality schemes of the traffic, one per level,
// for the vehicles' spawners and despawners to read, and the detail of the land around the city (its
// outskirts, made by the city before).
void BuildQualityServices();

// The testers' tools of the game scene: the screenshot key (G) and the on-screen hit counter.
void BuildDevelopmentTools();

// The older level scheme's counters, top left over the game: coins, gangsters, street cops, cars, bikes and
// vehicles as "count/maximum", the level notice below them and the game-finished screen.
void BuildLevelCounters();

// The emergency services' scene monitors: the dead bodies the police and the paramedics attend and the burning
// vehicles the fire trucks put out.
void BuildEmergencyServices();

// The service that brings the player back after a death or an arrest, at the city's hospital or police station.
// Made after the player, which it watches from its creation, and before the camera, whose anchor hooks on to it.
void BuildPlayerRespawner();

}  // namespace App::Content
