#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touch.h"
#include "platform/ui/RegisteredList.h"

namespace Engine {

class World;
class TouchControl;

// Routes the sampled touches of each frame to the touch kit's controls, right after the input sample, so
// that the controls' states change together with the rest of the input. A finger that begins goes to the
// topmost control under it (the one enabled last); it stays with that control until it lifts, wherever it
// slides. A pad with swipe-in on also takes over a finger that slides onto it.
class TouchControlSystem final : public WorldModule {
public:
    explicit TouchControlSystem(World&) {}
    static TouchControlSystem& Current();

    int Priority() const override { return InputSystem::SamplePriority + 1; }
    void EndOfFrame(float deltaTime) override;

    void Register(TouchControl& control);
    void Unregister(TouchControl& control);

    // The first active control of that name, or null.
    TouchControl* Find(std::string_view name) const;
    const std::vector<Ref<TouchControl>>& Controls() const { return controls.Items(); }

private:
    struct Claim {
        Ref<TouchControl> control;
        Touch last;
    };
    bool Claimed(const TouchControl& control, int fingerId) const;
    TouchControl* TopmostAt(const Touch& touch) const;

    RegisteredList<TouchControl> controls;
    std::vector<Claim> claims;
};

}  // namespace Engine
