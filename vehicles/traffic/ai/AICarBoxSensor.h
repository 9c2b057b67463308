#pragma once

#include <glm/glm.hpp>

#include "foundation/classification/WhoIsUsedTransforms.h"
#include "foundation/helpers/TriggerMonitor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "vehicles/traffic/ai/BoxAnalysisResult.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace App::Vehicles {

// What an AI car sees ahead: a trigger box in front of it that grows with the car's speed (its parent object
// is scaled). Anything on the watched layers inside makes the car brake; asked to, it classifies the box's
// content during exactly one physics step, so that the car can judge whether what it waits for will move.
class AICarBoxSensor : public Engine::Behaviour {
public:
    // Impact 10, Player 11, Enemy 12, Climbable 13.
    static constexpr int DefaultLayerMask = 15360;

    Engine::Event<const BoxAnalysisResult&> OnAnalysisDone;

    // The car's body; without it the box keeps its size.
    Engine::Ref<Engine::Rigidbody> carRigidbody;
    float maxZScaleMultiplier = 2.5f;
    float maxXScaleMultiplier = 1.5f;
    // At this speed (m/s) the box has its full size.
    float maxCarSpeed = 18.0f;
    int layerMask = DefaultLayerMask;

    void OnCreate() override;
    void FixedUpdate() override;
    void OnTriggerStay(Engine::Collider& other) override;

    // Something on the watched layers was in the box in the last physics step.
    bool Hit() const { return hit; }
    // The window opens at the next physics step and closes, with OnAnalysisDone, one step later.
    void AnalyzeContent();

private:
    void Classify(Engine::Collider& other);
    void ScaleWithSpeed();

    bool analyzeContent = false;
    bool contentAnalysisStarted = false;
    WhoIsUsedTransforms usedTransforms;
    BoxAnalysisResult boxAnalysisResult;
    bool hit = false;
    TriggerMonitor<Engine::Collider> trigger;
    glm::vec3 originalScale{1.0f};
    glm::vec3 maxScale{1.0f};
};

}  // namespace App::Vehicles
