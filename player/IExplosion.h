#pragma once

namespace App::Player {

// Something an explosion changes when it goes off on it (the player's burned look, for one).
class IExplosion {
public:
    virtual ~IExplosion() = default;
    virtual void Explode() = 0;
};

}  // namespace App::Player
