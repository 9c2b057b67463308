#pragma once

#include "foundation/classification/GunType.h"
#include "platform/core/Component.h"

namespace Engine {
class GameObject;
}
namespace App {
class GunPrefabsScriptableObject;
}

namespace App::Combat {

// A scene service that makes the ammunition pick-up an armed NPC leaves when it dies, from the gun catalogue
// of the scene's PrefabsContainer (looked up on the first request). A pick-up template carries its gun's full
// clip and reserve.
class CollectableGunLoadFactory : public Engine::Behaviour {
public:
    // A new pick-up for that gun at the origin; nothing (logged) for a gun without launcher or pick-up template.
    Engine::GameObject* Create(GunType gunType);

private:
    GunPrefabsScriptableObject* Catalogue();

    GunPrefabsScriptableObject* catalogue = nullptr;
    bool catalogueLookedUp = false;
};

}  // namespace App::Combat
