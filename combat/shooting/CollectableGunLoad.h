#pragma once

#include "combat/shooting/GunLoad.h"
#include "foundation/pickups/CollectableItem.h"

namespace App::Combat {

// An ammunition pick-up (tagged "GunLoad"): the player's weapon inventory takes its load.
class CollectableGunLoad : public CollectableItem {
public:
    GunLoad gunLoad;
};

}  // namespace App::Combat
