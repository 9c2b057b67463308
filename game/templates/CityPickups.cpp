#include "game/templates/CityPickups.h"

#include <glm/glm.hpp>

#include "foundation/pickups/CollectableFactory.h"
#include "foundation/pickups/CollectableItem.h"
#include "foundation/pickups/CollectableMoney.h"
#include "foundation/pickups/CollectableMoneyFactory.h"
#include "game/templates/GunTemplates.h"
#include "game/templates/PickupTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace App::Content {

namespace {
// On the park's square, a few steps from the player's start: the money straight ahead (north), the heal box
// and the armor to either side.
constexpr int ParkMoney = 100;
constexpr glm::vec3 moneyPlace{0.0f, 0.0f, 4.0f};
constexpr glm::vec3 healBoxPlace{-4.0f, 0.0f, 3.0f};
constexpr glm::vec3 armorPlace{4.0f, 0.0f, 3.0f};
// The city's two guns, found as their ammunition: the pistol just behind the start to the left, the rifle on
// the path two steps ahead, before the money, so that the first walk north finds it.
constexpr glm::vec3 pistolLoadPlace{-2.0f, 0.0f, -2.5f};
constexpr glm::vec3 rifleLoadPlace{0.0f, 0.0f, 2.0f};
// The flamethrower's fuel lies behind the start to the right, across from the pistol.
constexpr glm::vec3 flamethrowerLoadPlace{2.0f, 0.0f, -2.5f};
// The beam gun lies between them, a step further back.
constexpr glm::vec3 beamLoadPlace{0.0f, 0.0f, -4.0f};

// The park's pick-ups wait for the player instead of vanishing like a drop.
void Lay(Engine::GameObject* pickUp, const glm::vec3& at) {
    if (!pickUp) return;
    pickUp->Transform().SetPosition(at);
    if (auto* item = pickUp->GetComponent<CollectableItem>()) item->autoDestroyTime = 0.0f;
}
}  // namespace

void BuildCityPickups() {
    auto* factories = Engine::GameObject::Create("PickupFactories");
    auto* moneyFactory = factories->AddComponent<CollectableMoneyFactory>();
    moneyFactory->prefab = MoneyPickupTemplate();
    auto* healBoxFactory = factories->AddComponent<HealBoxFactory>();
    healBoxFactory->prefab = HealBoxTemplate();
    auto* armorFactory = factories->AddComponent<CollectableArmorFactory>();
    armorFactory->prefab = ArmorPickupTemplate();

    if (CollectableMoney* money = moneyFactory->Create(ParkMoney)) Lay(&money->GameObject(), moneyPlace);
    Lay(healBoxFactory->Create(), healBoxPlace);
    Lay(armorFactory->Create(), armorPlace);
    Lay(Engine::Instantiate(*GunLoadTemplate(GunType::Pistol)), pistolLoadPlace);
    Lay(Engine::Instantiate(*GunLoadTemplate(GunType::Qk47)), rifleLoadPlace);
    Lay(Engine::Instantiate(*GunLoadTemplate(GunType::Flamethrower)), flamethrowerLoadPlace);
    Lay(Engine::Instantiate(*GunLoadTemplate(GunType::Beam)), beamLoadPlace);
}

}  // namespace App::Content
