#pragma once

#include <vector>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/HumanSpawner.h"
#include "ai/Resetor.h"
#include "foundation/classification/Tags.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/save/SettingsSaveEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace App::Testing {

// Stores that graphics quality as the options screen saves it, for the scene loaded next.
inline void SaveGraphicQuality(float quality) {
    SaveSystem::SettingsSaveEntity settings(SaveSystem::SaveEntities::RootKeyPrefix, "settingsSave");
    settings.graphicQuality = quality;
    settings.Save(true);
}

// Switches the pedestrian spawner of the loaded city off and sends back everyone it placed (walkers and
// street-vehicle riders, with their vehicles), for a test whose play must not meet passers-by.
inline void EmptyTheStreets() {
    auto* spawner = Engine::FindObjectOfType<AI::HumanSpawner>();
    auto* pools = Engine::FindObjectOfType<AI::EnemyPooler>();
    if (!spawner || !pools) return;
    spawner->SetEnabled(false);
    for (const AI::HumanPooler* pool : {pools->CivilPooler(), pools->PolicePooler(), pools->RescuerPooler()}) {
        if (!pool) continue;
        for (AI::Resetor* human : pool->AllItems()) {
            const Engine::GameObject& root = human->Transform().Root().GameObject();
            const bool placed = &root == &human->GameObject() || root.CompareTag(Tags::Bicycle) ||
                                root.CompareTag(Tags::Gyroboard) || root.CompareTag(Tags::Skateboard);
            if (placed && human->GameObject().ActiveInHierarchy()) spawner->Despawn(human->GameObject());
        }
    }
}

}  // namespace App::Testing
