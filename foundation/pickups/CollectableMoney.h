#pragma once

#include "foundation/pickups/CollectableItem.h"

namespace App {

// A pick-up worth an amount of money.
class CollectableMoney : public CollectableItem {
public:
    int value = 0;
};

}  // namespace App
