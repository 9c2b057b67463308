#pragma once

#include "platform/core/Component.h"

namespace App::Player {

// The player's glide module. Crashable: the glide is fast and low enough for a contact to knock
// the glider (and what it hits) down.
class GlideController : public Engine::Behaviour {
public:
    bool Running() const { return running; }
    bool Crashable() const { return crashable; }

protected:
    bool running = false;
    bool crashable = false;
};

}  // namespace App::Player
