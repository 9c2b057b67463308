#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace Engine {
class KitLabel;
}

namespace App::GUI {

// The HUD's job countdown, "mm:ss" on game time, so it stands still while the game is paused.
class MissionTimeLabel : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    // Shows the label; when the time runs out the callback runs once and the label hides.
    void StartCountdown(float remainTime, std::function<void()> AfterTimeExceed);
    void AbortCountdown();

    // Seconds left; 0 or less while no countdown runs.
    float RemainTime() const { return remainTime; }

private:
    Engine::Ref<Engine::KitLabel> label;
    float remainTime = -1.0f;
    std::function<void()> afterTimeExceed;
    int lastRemainTimeInt = -1;
};

}  // namespace App::GUI
