/*
 * Drives the gauge from two sources that Update chooses between: a timed drain, which takes
 * precedence, and easing towards a target. SetValue and Dump just record what is wanted, so
 * nothing moves until Update runs. Visibility is separate, and a hidden gauge keeps its values.
 */
#include "vehicles/garbage/GarbageCapacity.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "vehicles/garbage/GarbageSettings.h"

namespace App {

namespace {
Engine::Ref<GarbageCapacity>& InstanceSlot() {
    static Engine::Ref<GarbageCapacity> instance;
    return instance;
}
}  // namespace

GarbageCapacity* GarbageCapacity::Instance() { return InstanceSlot().Get(); }

void GarbageCapacity::OnCreate() {
    InstanceSlot() = this;
    // Hidden until the player takes a garbage truck's seat, whatever the scene left it as.
    isActive = true;
    Deactivate();
}

void GarbageCapacity::OnDestroy() {
    // A newer gauge may have taken the slot already, and it must stay registered.
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

void GarbageCapacity::Activate() {
    if (!isActive) SetShown(true);
}

void GarbageCapacity::Deactivate() {
    if (isActive) SetShown(false);
}

void GarbageCapacity::SetShown(bool shown) {
    if (text) text->SetActive(shown);
    if (slider) slider->GameObject().SetActive(shown);
    isActive = shown;
}

void GarbageCapacity::SetValue(int value, float, bool isUp) {
    // Three containers give 3 * 0.25 = 0.75.
    nextValue = static_cast<float>(value) * StepPerContainer;
    up = isUp;
    canDoAction = true;
    startFillTime = Engine::Time::GameTime();
}

void GarbageCapacity::Dump(float delay) {
    inDump = true;
    dumpingDelay = delay;
    startFillTime = Engine::Time::GameTime();
}

void GarbageCapacity::StopDump() {
    inDump = false;
    dumpingDelay = 0.0f;
}

void GarbageCapacity::ResetSlider() {
    SetSliderValue(0.0f);
    nextValue = 0.0f;
    up = false;
    canDoAction = false;
    StopDump();
}

void GarbageCapacity::Update() {
    if (inDump) {
        // A drain of no length is over at once.
        const float value = dumpingDelay > 0.0f ? 1.0f - (Engine::Time::GameTime() - startFillTime) / dumpingDelay : 0.0f;
        if (value <= 0.0f) {
            SetSliderValue(0.0f);
            StopDump();
        } else {
            SetSliderValue(value);
        }
        return;
    }
    if (!canDoAction) return;
    const float value = Value();
    // The direction tells when the target is reached or passed. At 0.02 seconds a frame the step
    // is 2 * 0.02 = 0.04 of the gap, so 0.5 moves to 0.51 on the way to 0.75. A 0.6-second frame
    // overshoots to 0.8, and the next Update snaps back to 0.75.
    if ((up && value < nextValue) || (!up && value > nextValue)) {
        SetSliderValue(Engine::Mathf::LerpUnclamped(value, nextValue,
                                                    Vehicles::Garbage::GarbageSettings::CapacityProgressSpeed *
                                                        Engine::Time::DeltaTime()));
    } else {
        SetSliderValue(nextValue);
        canDoAction = false;
    }
}

float GarbageCapacity::Value() const { return slider ? slider->Value() : 0.0f; }

void GarbageCapacity::SetSliderValue(float value) {
    if (slider) slider->SetValue(value);
}

}  // namespace App
