#pragma once

#include <memory>

#include "foundation/classification/WhoIsEntities.h"
#include "foundation/classification/WhoIsMasks.h"
#include "foundation/classification/WhoIsResult.h"
#include "foundation/classification/WhoIsUsedTransforms.h"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine

namespace App {

// Tells what a collider, a contact or a scene object belongs to, from the tags of the scene objects.
// Colliders are matched by the root tag on their own object or by a child tag with the root tag on an
// ancestor; contacts (by the object of the other side's rigid body) and scene objects by the root tag only.
class WhoIs {
public:
    // Builds the kinds, then the masks from them. The scene's WhoIsInitializer calls it when it is created,
    // before anything classifies. A later call replaces both, so kinds and masks must not be kept across it.
    static void Initialize();
    // Both throw std::logic_error before Initialize.
    static const WhoIsEntities& Entities();
    static const WhoIsMasks& Masks();

    static WhoIsResult Resolve(const Engine::Collider& collider, const WhoIsItemDefinition& definition,
                               WhoIsUsedTransforms* usedTransforms = nullptr);
    static WhoIsResult Resolve(const Engine::Collider& collider, const WhoIsMask& mask,
                               WhoIsUsedTransforms* usedTransforms = nullptr);
    static bool Compare(const Engine::Collider& collider, const WhoIsItemDefinition& definition,
                        WhoIsUsedTransforms* usedTransforms = nullptr);
    static bool Compare(const Engine::Collider& collider, const WhoIsMask& mask,
                        WhoIsUsedTransforms* usedTransforms = nullptr);

    static WhoIsResult ResolveCollision(const Engine::Collision& collision, const WhoIsItemDefinition& definition,
                                        WhoIsUsedTransforms* usedTransforms = nullptr);
    static WhoIsResult ResolveCollision(const Engine::Collision& collision, const WhoIsMask& mask,
                                        WhoIsUsedTransforms* usedTransforms = nullptr);
    static bool CompareCollision(const Engine::Collision& collision, const WhoIsItemDefinition& definition,
                                 WhoIsUsedTransforms* usedTransforms = nullptr);
    static bool CompareCollision(const Engine::Collision& collision, const WhoIsMask& mask,
                                 WhoIsUsedTransforms* usedTransforms = nullptr);

    static WhoIsResult ResolveGameObject(const Engine::GameObject& gameObject, const WhoIsItemDefinition& definition,
                                         WhoIsUsedTransforms* usedTransforms = nullptr);
    static WhoIsResult ResolveGameObject(const Engine::GameObject& gameObject, const WhoIsMask& mask,
                                         WhoIsUsedTransforms* usedTransforms = nullptr);
    static bool CompareGameObject(const Engine::GameObject& gameObject, const WhoIsItemDefinition& definition,
                                  WhoIsUsedTransforms* usedTransforms = nullptr);
    static bool CompareGameObject(const Engine::GameObject& gameObject, const WhoIsMask& mask,
                                  WhoIsUsedTransforms* usedTransforms = nullptr);

private:
    static WhoIsResult ResolveColliderObject(Engine::Transform& colliderTransform,
                                             const WhoIsItemDefinition& definition,
                                             WhoIsUsedTransforms* usedTransforms);
    static WhoIsResult ResolveRoot(Engine::Transform* transform, const WhoIsItemDefinition& definition,
                                   WhoIsUsedTransforms* usedTransforms);
    static WhoIsResult ResolveRoot(Engine::Transform* transform, const WhoIsMask& mask,
                                   WhoIsUsedTransforms* usedTransforms);
    static WhoIsResult MakeAnswer(Engine::Transform& transform, const WhoIsItemDefinition& definition,
                                  WhoIsUsedTransforms* usedTransforms);

    static std::unique_ptr<WhoIsEntities> entities;
    static std::unique_ptr<WhoIsMasks> masks;
};

}  // namespace App
