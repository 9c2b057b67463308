#pragma once

#include <memory>

#include "foundation/classification/GunType.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App {
class GunPrefabsScriptableObject;
}

namespace App::Content {

// The thrown hand grenade (its payload blows up 3 s after the throw) and the molotov, as pooled graybox templates; none
// for the other gun types.
const std::shared_ptr<Engine::Template>& ThrowableTemplate(GunType gunType);
// The rocket the player sticks on people and cars: its payload blows up 2 s after the launch.
const std::shared_ptr<Engine::Template>& StickyRocketTemplate();

// Lists the throwables in the gun catalogue (once: a second call finds them listed).
void StockThrowableCatalogue(GunPrefabsScriptableObject& catalogue);

// A first run starts with a few grenades, molotovs and sticky rockets, since the city sells none: the grant is
// remembered in the store, so using them up does not bring them back. Needs the save tree's service.
void GrantStarterThrowables();

// Dresses the player's hand models of the throwables and gives the player the sticky rockets.
void FitPlayerThrowables(Engine::GameObject& player);

}  // namespace App::Content
