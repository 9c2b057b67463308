#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Label;
}

namespace App {

// Puts a localized text into the engine UI label on its object when created and whenever enabled. Id 0
// keeps the label's authored text, which still gets the value and the line breaks.
class LocalizedText : public Engine::Behaviour {
public:
    void OnCreate() override;
    void OnEnable() override;

    // Works the text out again and shows it.
    void GetDisplayTextUpdate();

    int TextID() const { return textID; }
    void SetTextID(int value) { textID = value; }
    bool IsUpperCase() const { return isUpperCase; }
    void SetIsUpperCase(bool value) { isUpperCase = value; }
    // Put into the text's "{0}" when not empty.
    const std::string& DisplayTextValue() const { return displayTextValue; }
    void SetDisplayTextValue(std::string value) { displayTextValue = std::move(value); }
    // The text last worked out, before upper-casing.
    const std::string& DisplayText() const { return displayText; }

private:
    void TakeLabelAndUpdate();

    int textID = 0;
    bool isUpperCase = false;
    Engine::Ref<Engine::Label> textUpdate;
    std::string displayText;
    std::string displayTextValue;
};

}  // namespace App
