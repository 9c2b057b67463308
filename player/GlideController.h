#pragma once

#include "platform/core/Component.h"

namespace App::Player {

// The player's glide module. Crashable: the glide is fast and low enough for a contact to knock
// the glider (and what it hits) down.
class GlideController : public Engine::Behaviour {
public:
    bool Crashable() const { return crashable; }

protected:
    bool crashable = false;
};

}  // namespace App::Player
