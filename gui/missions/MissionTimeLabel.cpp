#include "gui/missions/MissionTimeLabel.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/kit/KitLabel.h"

namespace App::GUI {

void MissionTimeLabel::OnCreate() {
    label = CustomKestruneExtensions::GetComponentSafe<Engine::KitLabel>(*this);
}

void MissionTimeLabel::StartCountdown(float time, std::function<void()> callback) {
    remainTime = time;
    afterTimeExceed = std::move(callback);
    GameObject().SetActive(true);
}

void MissionTimeLabel::AbortCountdown() {
    remainTime = -1.0f;
    lastRemainTimeInt = -1;
    afterTimeExceed = nullptr;
    GameObject().SetActive(false);
}

// Game time, so the countdown stands still while the game is paused.
void MissionTimeLabel::Update() {
    if (remainTime <= 0.0f) return;
    remainTime -= Engine::Time::DeltaTime();
    // Halves go to the even number, so 119.5 still reads 02:00.
    const int shown = static_cast<int>(std::nearbyint(remainTime));
    if (shown != lastRemainTimeInt) {
        lastRemainTimeInt = shown;
        const int seconds = shown > 0 ? shown : 0;
        if (label) label->SetText(fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60));
    }
    if (remainTime > 0.0f) return;
    lastRemainTimeInt = -1;
    remainTime = -1.0f;
    // Moved out first: the callback ends the mission, which aborts this countdown again.
    std::function<void()> exceeded = std::move(afterTimeExceed);
    afterTimeExceed = nullptr;
    if (exceeded) exceeded();
    GameObject().SetActive(false);
}

}  // namespace App::GUI
