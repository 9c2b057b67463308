/*
 * Classifies objects by comparing their tags with entity kinds, either one kind or a mask of
 * several in order. Collider queries go through ResolveColliderObject, which may climb the
 * hierarchy; contacts and scene objects go through ResolveRoot, which looks at one object only.
 * Both paths end in MakeAnswer, where an optional set of used transforms can turn down a match.
 * The Compare forms run the matching Resolve form and test whether its result is empty. The kinds
 * and masks sit in two static pointers that Initialize fills.
 */
#include "foundation/classification/WhoIs.h"

#include <stdexcept>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace App {

std::unique_ptr<WhoIsEntities> WhoIs::entities;
std::unique_ptr<WhoIsMasks> WhoIs::masks;

void WhoIs::Initialize() {
    auto newEntities = std::make_unique<WhoIsEntities>();
    // Both objects are built before either static pointer changes, so an exception leaves the old
    // pair in place. Moving a unique_ptr does not move the kinds, so the addresses held by the new
    // masks stay valid.
    auto newMasks = std::make_unique<WhoIsMasks>(*newEntities);
    // The masks go first, so the old masks are destroyed while the kinds they point to still
    // exist.
    masks = std::move(newMasks);
    entities = std::move(newEntities);
}

const WhoIsEntities& WhoIs::Entities() {
    if (!entities) throw std::logic_error("WhoIs is not initialized: the scene needs a WhoIsInitializer.");
    return *entities;
}

const WhoIsMasks& WhoIs::Masks() {
    if (!masks) throw std::logic_error("WhoIs is not initialized: the scene needs a WhoIsInitializer.");
    return *masks;
}

WhoIsResult WhoIs::MakeAnswer(Engine::Transform& transform, const WhoIsItemDefinition& definition,
                              WhoIsUsedTransforms* usedTransforms) {
    // When Add refuses the transform, the answer holds no transform but still names the kind, with
    // its last argument set to true.
    if (usedTransforms && !usedTransforms->Add(&transform)) return WhoIsResult(nullptr, &definition, true);
    return WhoIsResult(&transform, &definition, false);
}

WhoIsResult WhoIs::ResolveColliderObject(Engine::Transform& colliderTransform, const WhoIsItemDefinition& definition,
                                         WhoIsUsedTransforms* usedTransforms) {
    const Engine::GameObject& object = colliderTransform.GameObject();
    // Bicycles have this flag off, so a collider on the object tagged Bicycle is not accepted
    // here.
    if (definition.HasColliderOnRoot() && object.CompareTag(definition.RootTag()))
        return MakeAnswer(colliderTransform, definition, usedTransforms);
    // A collider tagged VehicleCollider two levels below an object tagged Vehicle answers with the
    // transform of that Vehicle object. The climb starts at the parent and stops at the nearest
    // match; without one there is no answer.
    for (const std::string& childTag : definition.ChildTags()) {
        if (!object.CompareTag(childTag)) continue;
        // Only the first child tag the collider carries is followed up the hierarchy.
        for (Engine::Transform* ancestor = colliderTransform.Parent(); ancestor; ancestor = ancestor->Parent())
            if (ancestor->GameObject().CompareTag(definition.RootTag()))
                return MakeAnswer(*ancestor, definition, usedTransforms);
        return {};
    }
    return {};
}

WhoIsResult WhoIs::Resolve(const Engine::Collider& collider, const WhoIsItemDefinition& definition,
                           WhoIsUsedTransforms* usedTransforms) {
    return ResolveColliderObject(collider.Transform(), definition, usedTransforms);
}

WhoIsResult WhoIs::Resolve(const Engine::Collider& collider, const WhoIsMask& mask,
                           WhoIsUsedTransforms* usedTransforms) {
    for (const WhoIsItemDefinition* definition : mask) {
        // An empty result passes the collider on to the next kind, so the order of the mask
        // decides when several kinds match.
        WhoIsResult result = ResolveColliderObject(collider.Transform(), *definition, usedTransforms);
        if (!result.IsEmpty()) return result;
    }
    return {};
}

bool WhoIs::Compare(const Engine::Collider& collider, const WhoIsItemDefinition& definition,
                    WhoIsUsedTransforms* usedTransforms) {
    // The whole resolution runs, including the call to Add when a set is given.
    return !Resolve(collider, definition, usedTransforms).IsEmpty();
}

bool WhoIs::Compare(const Engine::Collider& collider, const WhoIsMask& mask, WhoIsUsedTransforms* usedTransforms) {
    return !Resolve(collider, mask, usedTransforms).IsEmpty();
}

WhoIsResult WhoIs::ResolveRoot(Engine::Transform* transform, const WhoIsItemDefinition& definition,
                               WhoIsUsedTransforms* usedTransforms) {
    // Child tags and the root collider flag play no part here, so an object tagged Bicycle does
    // match.
    if (!transform || !transform->GameObject().CompareTag(definition.RootTag())) return {};
    return MakeAnswer(*transform, definition, usedTransforms);
}

WhoIsResult WhoIs::ResolveRoot(Engine::Transform* transform, const WhoIsMask& mask,
                               WhoIsUsedTransforms* usedTransforms) {
    if (!transform) return {};
    // The first kind whose root tag matches decides, also when its answer is skipped.
    for (const WhoIsItemDefinition* definition : mask)
        if (transform->GameObject().CompareTag(definition->RootTag()))
            return MakeAnswer(*transform, *definition, usedTransforms);
    return {};
}

namespace {
// A contact names the other side by its body: the object of its rigid body, or the collider's own object
// when the collider is static.
Engine::Transform* OtherBody(const Engine::Collision& collision) {
    // With a body, the tag of the touched collider does not matter: a contact with a part of a
    // vehicle is judged by the object that holds the rigid body.
    return collision.rigidbody ? &collision.rigidbody->Transform() : collision.transform;
}
}  // namespace

WhoIsResult WhoIs::ResolveCollision(const Engine::Collision& collision, const WhoIsItemDefinition& definition,
                                    WhoIsUsedTransforms* usedTransforms) {
    return ResolveRoot(OtherBody(collision), definition, usedTransforms);
}

WhoIsResult WhoIs::ResolveCollision(const Engine::Collision& collision, const WhoIsMask& mask,
                                    WhoIsUsedTransforms* usedTransforms) {
    return ResolveRoot(OtherBody(collision), mask, usedTransforms);
}

bool WhoIs::CompareCollision(const Engine::Collision& collision, const WhoIsItemDefinition& definition,
                             WhoIsUsedTransforms* usedTransforms) {
    return !ResolveCollision(collision, definition, usedTransforms).IsEmpty();
}

bool WhoIs::CompareCollision(const Engine::Collision& collision, const WhoIsMask& mask,
                             WhoIsUsedTransforms* usedTransforms) {
    return !ResolveCollision(collision, mask, usedTransforms).IsEmpty();
}

WhoIsResult WhoIs::ResolveGameObject(const Engine::GameObject& gameObject, const WhoIsItemDefinition& definition,
                                     WhoIsUsedTransforms* usedTransforms) {
    // Parents are not searched, so a child of a vehicle gives an empty result unless it carries
    // the root tag itself.
    return ResolveRoot(&gameObject.Transform(), definition, usedTransforms);
}

WhoIsResult WhoIs::ResolveGameObject(const Engine::GameObject& gameObject, const WhoIsMask& mask,
                                     WhoIsUsedTransforms* usedTransforms) {
    return ResolveRoot(&gameObject.Transform(), mask, usedTransforms);
}

bool WhoIs::CompareGameObject(const Engine::GameObject& gameObject, const WhoIsItemDefinition& definition,
                              WhoIsUsedTransforms* usedTransforms) {
    return !ResolveGameObject(gameObject, definition, usedTransforms).IsEmpty();
}

bool WhoIs::CompareGameObject(const Engine::GameObject& gameObject, const WhoIsMask& mask,
                              WhoIsUsedTransforms* usedTransforms) {
    return !ResolveGameObject(gameObject, mask, usedTransforms).IsEmpty();
}

}  // namespace App
