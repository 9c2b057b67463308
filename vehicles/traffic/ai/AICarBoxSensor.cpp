#include "vehicles/traffic/ai/AICarBoxSensor.h"

#include "foundation/classification/WhoIs.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace App::Vehicles {

namespace {
// Standing still the box keeps a little of its growth, so that a car waiting in a queue still sees the car
// just ahead of it.
constexpr float StandingScaleFactor = 0.05f;
constexpr float StandingSpeed = 0.5f;
}  // namespace

void AICarBoxSensor::OnCreate() {
    if (Engine::Transform* scaled = Transform().Parent()) originalScale = scaled->LocalScale();
    maxScale = {originalScale.x * maxXScaleMultiplier, originalScale.y, originalScale.z * maxZScaleMultiplier};
}

void AICarBoxSensor::FixedUpdate() {
    trigger.FixedUpdate();
    hit = trigger.IsTriggered();
    ScaleWithSpeed();
    if (!analyzeContent) return;
    if (contentAnalysisStarted) {
        analyzeContent = false;
        contentAnalysisStarted = false;
        OnAnalysisDone.Raise(boxAnalysisResult);
    } else {
        contentAnalysisStarted = true;
        boxAnalysisResult = BoxAnalysisResult();
    }
}

void AICarBoxSensor::ScaleWithSpeed() {
    Engine::Transform* scaled = Transform().Parent();
    if (!carRigidbody || !scaled) return;
    const float speed = glm::length(carRigidbody->Velocity());
    const float factor = speed < StandingSpeed ? StandingScaleFactor : speed / maxCarSpeed;
    scaled->SetLocalScale(Engine::Mathf::Lerp(originalScale, maxScale, Engine::Mathf::Clamp01(factor)));
}

void AICarBoxSensor::AnalyzeContent() {
    analyzeContent = true;
    usedTransforms.Clear();
}

void AICarBoxSensor::OnTriggerStay(Engine::Collider& other) {
    if ((layerMask & (1 << other.GameObject().Layer())) == 0) return;
    trigger.MarkTrigger(&other);
    if (contentAnalysisStarted) Classify(other);
}

void AICarBoxSensor::Classify(Engine::Collider& other) {
    const WhoIsMasks& masks = WhoIs::Masks();
    // The used set is kept here rather than handed to the classification: through a mask, a second collider of
    // an entity already counted comes back plain empty, which would read as something unknown.
    const WhoIsResult result = WhoIs::Resolve(other, masks.AICarBoxSensor());
    if (result.IsEmpty()) {
        // A trigger that belongs to nobody known (a car's wheel tread) is a sensing zone, not a thing in the way;
        // taken as unknown it would send every car waiting behind another on a detour.
        if (!other.IsTrigger()) boxAnalysisResult.MarkUnknown();
        return;
    }
    if (!usedTransforms.Add(result.Transform())) return;
    if (result.Compare(masks.AllVehicles())) boxAnalysisResult.AddVehicle(*result.Transform());
    // Humans step aside by themselves: they add nothing.
}

}  // namespace App::Vehicles
