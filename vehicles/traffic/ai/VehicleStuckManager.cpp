#include "vehicles/traffic/ai/VehicleStuckManager.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/Time.h"
#include "vehicles/traffic/ai/AICarBoxSensor.h"

namespace App::Vehicles {

namespace {
// Pushing one way without moving starts that way's timer; trying the other way stops a timer of this way that
// has not yet run out, while a run-out one stays, so the two can add up to "immobile".
void PushWithoutMoving(DurationTimer& pushed, DurationTimer& other) {
    if (other.InProgress()) other.Stop();
    if (!pushed.Running()) pushed.Run(VehicleStuckManager::StuckDuration);
}
}  // namespace

void VehicleStuckManager::OnCreate() {
    boxSensor = CustomKestruneExtensions::GetComponentInChildrenSafe<AICarBoxSensor>(ComponentsRoot().GameObject());
    if (boxSensor) boxSensor->OnAnalysisDone.Add(this, [this](const BoxAnalysisResult& result) { HandleAnalysis(result); });
}

void VehicleStuckManager::OnDestroy() {
    if (boxSensor) boxSensor->OnAnalysisDone.RemoveOwner(this);
}

void VehicleStuckManager::MarkSleeping() {
    if (fallAsleepTime < 0.0f) {
        fallAsleepTime = Engine::Time::GameTime();
        checkBoxSenserTimer.Run(CheckBoxSensorDelay);
        return;
    }
    if (!checkBoxSenserTimer.Done()) return;
    checkBoxSenserTimer.Stop();
    // One analysis per sleep: the timer stays stopped until the car wakes.
    if (boxSensor && boxSensor->Hit())
        boxSensor->AnalyzeContent();
    else
        checkBoxSenserTimer.Run(CheckBoxSensorDelay);
}

void VehicleStuckManager::MarkWakeUp() {
    hasBoxAnalysisResult = false;
    fallAsleepTime = -1.0f;
}

bool VehicleStuckManager::HitVehicle(const Engine::Transform& vehicle) const {
    return hasBoxAnalysisResult && boxAnalysisResult.HitVehicle(vehicle);
}

void VehicleStuckManager::HandleAnalysis(const BoxAnalysisResult& result) {
    boxAnalysisResult = result;
    hasBoxAnalysisResult = true;
    if (result.HitImobileObstacle(ComponentsRoot())) OnImobileObstacle.Raise();
}

void VehicleStuckManager::UpdateStates(float vertical, float absoluteSpeed) {
    if (absoluteSpeed >= StuckSpeed) {
        ClearImobile();
    } else if (vertical > 0.0f) {
        PushWithoutMoving(forwardStuckTimer, backStuckTimer);
    } else if (vertical < 0.0f) {
        PushWithoutMoving(backStuckTimer, forwardStuckTimer);
    } else {
        if (forwardStuckTimer.InProgress()) forwardStuckTimer.Stop();
        if (backStuckTimer.InProgress()) backStuckTimer.Stop();
    }
}

void VehicleStuckManager::ClearImobile() {
    forwardStuckTimer.Stop();
    backStuckTimer.Stop();
}

}  // namespace App::Vehicles
