/*
 * Holds the non-template helpers: the search queue shared by the name searches, a tag test and the
 * path builder.
 */
#include "foundation/helpers/CustomKestruneExtensions.h"

namespace App {

std::vector<Engine::Transform*>& CustomKestruneExtensions::SearchQueue() {
    // Shared static storage: a search must finish before another starts, since each clears it.
    static std::vector<Engine::Transform*> queue = [] {
        std::vector<Engine::Transform*> q;
        q.reserve(128);
        return q;
    }();
    return queue;
}

bool CustomKestruneExtensions::CompareTagSafe(const Engine::GameObject* gameObject, std::string_view tag) {
    if (!Engine::IsAlive(gameObject)) return false;
    return gameObject->CompareTag(tag);
}

std::string CustomKestruneExtensions::GetFullPath(const Engine::GameObject& gameObject) {
    std::vector<const std::string*> names;
    for (const Engine::Transform* t = &gameObject.Transform(); t; t = t->Parent()) names.push_back(&t->GameObject().Name());
    std::string path;
    // Names were gathered from the object upwards, so reading backwards puts the root first, as in
    // "Root/Arm/Hand".
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

}  // namespace App
