#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class KitLabel;
}

namespace App {

// Puts a localized text into the UI kit's label on its object when enabled and on its first frame; panels
// change what it shows through GetDisplayText. Id 0 keeps the label's authored text.
class LocalizedTextPelion : public Engine::Behaviour {
public:
    static constexpr int NoParameter = -1;

    void OnEnable() override;
    void Start() override;

    // Shows the text of that id, with the number in its "{0}" unless it is NoParameter.
    void GetDisplayText(int TextID, int missionParamater);
    void SetText(const std::string& text);

    int TextID() const { return textID; }
    void SetTextID(int value) { textID = value; }
    const std::string& DisplayText() const { return displayText; }

private:
    void TakeLabelAndUpdate();

    int textID = 0;
    std::string displayText;
    Engine::Ref<Engine::KitLabel> labelText;
};

}  // namespace App
