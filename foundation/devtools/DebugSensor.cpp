/*
 * Static Show calls reach the live sensor through instance; each one runs the timer with its own
 * duration, raises the count and shows the label. Update ends the burst once the timer is done.
 */
#include "foundation/devtools/DebugSensor.h"

#include <string>

#include "platform/core/Debug.h"

namespace App {

Engine::Ref<DebugSensor> DebugSensor::instance;

void DebugSensor::Show(float duration) {
    DebugSensor* sensor = instance.Get();
    if (!sensor) {
        Engine::Debug::LogWarning("DebugSensor.Show: there is no sensor to count on.");
        return;
    }
    sensor->markTimer.Run(duration);
    ++sensor->count;
    if (sensor->text) sensor->text->SetText(std::to_string(sensor->count));
    sensor->SetLabelShown(true);
}

void DebugSensor::OnCreate() {
    // A sensor created later takes over the counting from an earlier one.
    instance = this;
    if (!text) Engine::Debug::LogError("DebugSensor on '{0}' has no text label.", GameObject().Name());
    SetLabelShown(false);
}

void DebugSensor::Update() {
    if (!markTimer.Done()) return;
    markTimer.Stop();
    // Back to zero, so the next burst starts its label at 1.
    count = 0;
    SetLabelShown(false);
}

void DebugSensor::SetLabelShown(bool shown) {
    if (text) text->SetEnabled(shown);
}

}  // namespace App
