#pragma once

#include "foundation/pickups/CollectableFactory.h"

namespace App {

class CollectableMoney;

// Makes money pick-ups worth a given amount.
class CollectableMoneyFactory : public CollectableFactory {
public:
    // The new pick-up's money, set to the value; nothing (logged) when the template makes no CollectableMoney.
    CollectableMoney* Create(int value);
};

}  // namespace App
