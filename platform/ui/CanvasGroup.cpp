/*
 * Folds the settings of the active, enabled groups from an object up to its root into one answer.
 * Nothing is cached: each query walks the parents again.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

namespace {

// The walk starts at the object itself, so a group also affects the object it sits on.
template <class F>
void ForEachGroup(const Engine::GameObject& object, F&& visit) {
    for (const Transform* t = &object.Transform(); t; t = t->Parent())
        for (CanvasGroup* group : t->GameObject().GetComponents<CanvasGroup>())
            if (group->IsActiveAndEnabled()) visit(*group);
}

}  // namespace

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

float CanvasGroup::CombinedAlpha(const Engine::GameObject& object) {
    // 1 is the neutral start: without groups the alpha stays full, and two groups at 0.5 give
    // 0.25.
    float result = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { result *= g.alpha; });
    return result;
}

bool CanvasGroup::AllowsInteraction(const Engine::GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

bool CanvasGroup::AllowsRaycasts(const Engine::GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

}  // namespace Engine
