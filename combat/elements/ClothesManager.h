#pragma once

#include <map>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Combat {

enum class ClothesType { Shirt, Pants, Shoes, Hat };

// What a character wears, slot by slot: the worn object of each kind of clothes. Only the lookup the
// burning effects need lives here; dressing and undressing belong to the wardrobe.
class ClothesManager : public Engine::Behaviour {
public:
    // Null when nothing of that kind is worn.
    Engine::GameObject* GetWearedItem(ClothesType type) const;
    void SetWearedItem(ClothesType type, Engine::GameObject* item);

private:
    std::map<ClothesType, Engine::Ref<Engine::GameObject>> wearedItems;
};

}  // namespace App::Combat
