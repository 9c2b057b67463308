#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Tags.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

// What an effect reports when it touches something it does not handle itself.
struct EffectCollisionInfo {
    RaycastHit hit;
};

// The settings an effect of the particle-effects kit shares with its parts: whether it is visible (it lives
// while this is set), how far it reaches, how far its impact sits off a surface, what its rays hit, and
// where collisions it passes on go.
class EffectSettings final : public Behaviour {
public:
    bool IsVisible() const { return isVisible; }
    void SetIsVisible(bool value) { isVisible = value; }
    float MoveDistance() const { return moveDistance; }
    void SetMoveDistance(float value) { moveDistance = value; }
    float ColliderRadius() const { return colliderRadius; }
    void SetColliderRadius(float value) { colliderRadius = value; }
    int LayerMask() const { return layerMask; }
    void SetLayerMask(int value) { layerMask = value; }

    Event<const EffectCollisionInfo&> CollisionEnter;
    void OnCollisionHandler(const EffectCollisionInfo& info) { CollisionEnter.Raise(info); }

private:
    bool isVisible = true;
    float moveDistance = 20.0f;
    float colliderRadius = 0.2f;
    int layerMask = Engine::LayerMask::DefaultRaycastLayers;
};

}  // namespace Engine
