/*
 * Adds an amount to what the base factory makes and passes its null on.
 */
#include "foundation/pickups/CollectableMoneyFactory.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/pickups/CollectableMoney.h"
#include "platform/core/GameObject.h"

namespace App {

CollectableMoney* CollectableMoneyFactory::Create(int value) {
    Engine::GameObject* made = CollectableFactory::Create();
    if (!made) return nullptr;
    auto* money = CustomKestruneExtensions::GetComponentSafe<CollectableMoney>(*made);
    // Written after instantiation, so it replaces the value the template carries.
    if (money) money->value = value;
    return money;
}

}  // namespace App
