/*
 * Drops null entries from gos before combining, so a list holding nothing but nulls counts as
 * empty and the object's own hierarchy is batched instead.
 */
#include "foundation/culling/StaticBatching.h"

#include "platform/core/GameObject.h"
#include "platform/rendering/StaticBatchingUtility.h"

namespace App {

void StaticBatching::OnCreate() {
    std::vector<Engine::GameObject*> objects;
    for (const auto& go : gos)
        if (go) objects.push_back(go.Get());
    if (objects.empty())
        Engine::StaticBatchingUtility::Combine(GameObject());
    else
        Engine::StaticBatchingUtility::Combine(objects, GameObject());
}

}  // namespace App
