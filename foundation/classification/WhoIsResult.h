#pragma once

#include <algorithm>

#include "foundation/classification/WhoIsMasks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App {

// What a classification found: the entity's root and the kind that matched.
class WhoIsResult {
public:
    WhoIsResult() = default;
    WhoIsResult(Engine::Transform* transform, const WhoIsItemDefinition* definition, bool skipped)
        : transform(transform), gameObject(transform ? &transform->GameObject() : nullptr), definition(definition),
          skipped(skipped) {}

    // Nothing when empty.
    Engine::Transform* Transform() const { return transform.Get(); }
    Engine::GameObject* GameObject() const { return gameObject.Get(); }
    // The kind that matched; also set on a skipped result of a single-kind query, else null when empty.
    const WhoIsItemDefinition* Definition() const { return definition; }
    // The entity was already in the caller's used set. A skipped result is empty.
    bool Skipped() const { return skipped; }

    bool IsEmpty() const { return !transform; }
    bool Compare(const WhoIsItemDefinition& kind) const { return definition == &kind; }
    bool Compare(const WhoIsMask& mask) const {
        return definition && std::find(mask.begin(), mask.end(), definition) != mask.end();
    }

private:
    Engine::Ref<Engine::Transform> transform;
    Engine::Ref<Engine::GameObject> gameObject;
    const WhoIsItemDefinition* definition = nullptr;
    bool skipped = false;
};

}  // namespace App
