#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace App {

// An on-screen hit counter for testing: code under test calls Show on every event it wants to see, and the
// label shows how many came in a burst, until the burst has been quiet for the last call's duration.
class DebugSensor : public Engine::Behaviour {
public:
    // Scene-set.
    Engine::Ref<Engine::Label> text;

    // Counts one event on the last sensor created; without a live sensor the call is logged as a warning.
    static void Show(float duration);
    static DebugSensor* Instance() { return instance.Get(); }

    int Count() const { return count; }

    void OnCreate() override;
    void Update() override;

private:
    void SetLabelShown(bool shown);

    static Engine::Ref<DebugSensor> instance;

    DurationTimer markTimer;
    int count = 0;
};

}  // namespace App
