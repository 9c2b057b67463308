/*
 * Switches the detail on or off by its distance from the player, on a repeating call whose first
 * run has no delay.
 */
#include "foundation/world/vypinanicoiinu.h"

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace App {

// The repeating call finds the method by this text, so it must match the one in Start.
vypinanicoiinu::vypinanicoiinu() { Methods().Add("vypni", &vypinanicoiinu::vypni); }

void vypinanicoiinu::Start() {
    // Looked up once, so a player created later is not noticed.
    player = Engine::FindWithTag(Tags::Player);
    InvokeRepeating("vypni", 0.0f, CheckInterval);
}

// Without a player the detail stays as it is.
void vypinanicoiinu::vypni() {
    if (!player || !child) return;
    const float distance = glm::distance(player->Transform().Position(), Transform().Position());
    // A distance of exactly hideDistance still shows the detail.
    child->SetActive(distance <= hideDistance);
}

}  // namespace App
