#pragma once

#include <string>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class KitLabel;
}

namespace App::GUI {

// The HUD's job text: shown until replaced, or for a few seconds for a result.
class MissionLabel : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    // With hideAfter above 0 the label hides itself after that many seconds of game time, else it stays.
    void Show(const std::string& text, float hideAfter);
    void Hide();
    // Takes the label and hides the object, once.
    void Init();
    // For scene bindings: the text of that id, with the number unless it is -1.
    void setMissionText(int Textid, int missionParametr);

    // The text shown last.
    const std::string& Text() const;

private:
    Engine::Ref<Engine::KitLabel> label;
    DurationTimer hideTimer{false};
    bool initialized = false;
};

}  // namespace App::GUI
