#pragma once

#include "platform/core/Component.h"

namespace Engine {



// Fades and locks a widget subtree: alphas multiply down the hierarchy; a group that is not interactable or
// does not block raycasts switches that off for everything below it.
class CanvasGroup final : public Behaviour {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // Over the active, enabled groups on the object and its parents.
    static float CombinedAlpha(const Engine::GameObject& object);
    static bool AllowsInteraction(const Engine::GameObject& object);
    static bool AllowsRaycasts(const Engine::GameObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Engine
