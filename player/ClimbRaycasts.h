#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace App::Player::Climbing {

// One short ray of the climb (also the AI car's obstacle rays): cast from its transform along the transform's
// forward axis, at most once per `delay` of physics time however often it is asked, so that the many questions
// of one physics step share one cast. A ray without a transform is never cast and keeps its last answer.
class ClimbRaycast {
public:
    static constexpr float MissDistance = 999.0f;

    Engine::Ref<Engine::Transform> transform;
    int mask = ~0;
    float distance = 1.0f;
    float delay = 0.0f;

    // keepOldValue answers from the last cast even when it is stale.
    bool Hit(bool keepOldValue = false);
    // The last hit lies on the Climbable layer; always recast when stale.
    bool HitClimbable(bool keepOldValue = false);
    float GetHitDistance(bool keepOldValue = false);
    const Engine::RaycastHit& GetRaycastHit();
    // Physics time of the last cast; -1 before the first.
    float LastCheckTime() const { return lastCheckTime; }

private:
    bool Stale() const;
    void CastIfStale();

    float lastCheckTime = -1.0f;
    bool hit = false;
    Engine::RaycastHit raycastHit;
    // What the last cast hit, held safely: between casts the object may be destroyed.
    Engine::Ref<Engine::GameObject> hitObject;
    float hitDistance = MissDistance;
};

// The four rays a climbing character feels the surface with, on a child of the character: from the head
// forward, from the chest and the hips into the wall, and from above the head down past the top edge.
// Their mask and length are authored once here and copied into each ray when created.
class ClimbRaycasts : public Engine::Behaviour {
public:
    int fullMask = ~0;
    float distance = 1.0f;
    ClimbRaycast headRaycast;
    ClimbRaycast topRaycast;
    ClimbRaycast bottomRaycast;
    ClimbRaycast topEdgeRaycast;

    void OnCreate() override;
};

}  // namespace App::Player::Climbing
