#pragma once

#include "platform/core/Component.h"

namespace Engine {
class KitProgressBar;
}

namespace App {

// The garbage truck's load gauge on the HUD: shown while the player drives a garbage truck, eased towards the
// load in quarters (one per container of a job) and drained while the truck dumps at a landfill. One per HUD;
// the last one created answers as Instance.
class GarbageCapacity : public Engine::Behaviour {
public:
    // A quarter of the gauge per container.
    static constexpr float StepPerContainer = 0.25f;

    Engine::Ref<Engine::KitProgressBar> slider;
    // The caption, shown and hidden with the gauge.
    Engine::Ref<Engine::GameObject> text;

    static GarbageCapacity* Instance();

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    bool IsActive() const { return isActive; }
    void Activate();
    void Deactivate();
    // Eases the gauge to that many containers' worth, upwards or downwards. The delay is accepted for the
    // callers and has no effect.
    void SetValue(int value, float inDelay, bool isUp);
    // Empties a full gauge linearly over that many seconds, starting now.
    void Dump(float delay);
    void StopDump();
    void ResetSlider();

private:
    void SetShown(bool shown);
    float Value() const;
    void SetSliderValue(float value);

    bool isActive = false;
    float nextValue = 0.0f;
    bool up = false;
    bool canDoAction = false;
    bool inDump = false;
    float dumpingDelay = 0.0f;
    float startFillTime = 0.0f;
};

}  // namespace App
