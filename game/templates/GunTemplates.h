#pragma once

#include <memory>

#include "foundation/classification/GunType.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace App {
class GunPrefabsScriptableObject;
}

namespace App::Content {

// The city's guns: a one-shot pistol and an automatic rifle with a scope, each a hit-scan launcher with a small
// graybox body, and the ammunition pick-up of each, the flamethrower's fuel pick-up and the beam gun's pick-up;
// none for the other gun types.
const std::shared_ptr<Engine::Template>& GunTemplate(GunType gunType);
const std::shared_ptr<Engine::Template>& GunLoadTemplate(GunType gunType);

// Lists the city's guns with the flamethrower and the beam gun, their pick-ups and the throwables in the gun
// catalogue (once: a second call finds them listed).
void StockGunCatalogue(GunPrefabsScriptableObject& catalogue);

// The scope view's service under the camera: the first-person model of each gun with a scope, hidden until the
// player looks through it.
void BuildScopeWeapons(Engine::Transform& camera);

}  // namespace App::Content
