#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Terrain;
}

namespace App {
namespace SaveSystem {
class SettingsSaveEntity;
}

// Sets the detail of the terrain on its object by the saved graphics level, once at the start of the scene.
class qualityTerrain : public Engine::Behaviour {
public:
    int QualityLevel() const { return qualityLevel; }

    // Applies the detail of a whole graphics level; levels outside 1 to 3 keep the detail and drop the
    // trees and foliage.
    static void Apply(Engine::Terrain& terrain, int level);

    void Start() override;

private:
    int qualityLevel = 1;
    SaveSystem::SettingsSaveEntity* settingsSave = nullptr;
    Engine::Ref<Engine::Terrain> terrain;
};

}  // namespace App
