#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App {
class AdvancedFightController;
}

namespace App::Combat {

// The magic button's action: one magic fight move through the fight controller. While it plays, the
// player's attack input is kept from the fight controller.
class MagicController : public Engine::Behaviour {
public:
    static constexpr float MagicDelay = 2.8f;

    void OnCreate() override;
    void Update() override;

    void Run();
    bool MagicRun() const { return action; }

private:
    Engine::Ref<AdvancedFightController> advancedFightController;
    DurationTimer checkMagicDelayTimer;
    bool action = false;
};

}  // namespace App::Combat
