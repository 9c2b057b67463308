#include "game/templates/TrafficCarTemplates.h"

#include "platform/core/GameObject.h"
#include "vehicles/traffic/ai/AICarBuilder.h"

namespace App::Content {

namespace {
// The rays and the box look ahead at bumper height, below the windows, where they meet other cars' bodies,
// pedestrians and walls alike.
constexpr float SensorHeightShare = 0.6f;
}  // namespace

void AddTrafficDriving(Engine::GameObject& car, float length, float width, float bodyHeight) {
    Vehicles::AICarBuilder::AddDrivingAI(car, {length, width, bodyHeight * SensorHeightShare});
}

}  // namespace App::Content
