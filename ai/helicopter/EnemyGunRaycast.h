#pragma once

#include "platform/core/Component.h"

namespace App::AI {

// The enemy gun's sight: whether a ray along the gun meets the player before anything else.
class EnemyGunRaycast : public Engine::Component {
public:
    // What the ray may meet: Default, Impact, Player, Enemy, Climbable and Ground.
    static constexpr int Mask = 1063937;

    // From the gun's position along its forward, up to `distance`: true when the first thing met is on the
    // player's layer or classifies as the player (his parts on other layers count too).
    bool HitPlayer(float distance) const;
};

}  // namespace App::AI
