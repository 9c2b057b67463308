#pragma once

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "vehicles/traffic/ai/BoxAnalysisResult.h"

namespace App::Vehicles {

class AICarBoxSensor;

// Judges why an AI car stands. Asleep for 5 s before something in its box, it has the box analysed and
// raises OnImobileObstacle when what blocks it will not move away by itself (the AI car controller then
// detours). For the targeting driver it also tells whether the car could move neither forward nor back.
class VehicleStuckManager : public AI::AbstractAIScript {
public:
    static constexpr float CheckBoxSensorDelay = 5.0f;
    static constexpr float StuckDuration = 1.5f;
    static constexpr float StuckSpeed = 0.2f;

    Engine::Event<> OnImobileObstacle;

    void OnCreate() override;
    void OnDestroy() override;

    // From the lane-following driver when the car falls asleep and at every wake-up step while it sleeps.
    void MarkSleeping();
    void MarkWakeUp();
    // The last analysis received since the car fell asleep holds that vehicle.
    bool HitVehicle(const Engine::Transform& vehicle) const;

    // Each physics step of the targeting driver, with its throttle and the car's unsigned forward speed.
    void UpdateStates(float vertical, float absoluteSpeed);
    // Tried forward for 1.5 s and backward for 1.5 s (in either order) without moving.
    bool Imobile() const { return forwardStuckTimer.Done() && backStuckTimer.Done(); }
    void ClearImobile();

    bool Asleep() const { return fallAsleepTime >= 0.0f; }

private:
    void HandleAnalysis(const BoxAnalysisResult& result);

    Engine::Ref<AICarBoxSensor> boxSensor;
    float fallAsleepTime = -1.0f;
    DurationTimer checkBoxSenserTimer;
    DurationTimer forwardStuckTimer;
    DurationTimer backStuckTimer;
    BoxAnalysisResult boxAnalysisResult;
    bool hasBoxAnalysisResult = false;
};

}  // namespace App::Vehicles
