/*
 * Resolves the names once, at Start; objects created later are not picked up.
 */
#include "foundation/scene/SearchCustomObjects.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace App {

void SearchCustomObjects::Start() {
    for (const std::string& name : Find) FindObjects.emplace_back(Engine::FindObject(name));
}

}  // namespace App
