#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/BoundCallList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace Engine {

// A one-line text field. It has the focus while it is the selected widget; then each frame's typed
// characters edit it ('\b' erases the last character) and Return or a typed '\n' ends the edit, which
// raises OnEndEdit and gives the focus up. The label, when set, shows the text.
class InputField final : public Selectable {
public:
    const std::string& Text() const { return text; }
    // Cut to the character limit; raises OnValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // 0 means no limit; counted in characters (UTF-8 sequences), not bytes.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);

    Label* TextLabel() const { return label.Get(); }
    void SetTextLabel(Label* value);

    void ActivateInputField() { Select(); }
    bool IsFocused() const { return IsSelected(); }

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    BoundCallList& EndEditCalls() { return endEditCalls; }

    void Update() override;

private:
    std::string Limited(std::string value) const;
    void ShowText();
    void EndEdit();

    std::string text;
    int characterLimit = 0;
    Ref<Label> label;
    BoundCallList endEditCalls;
};

}  // namespace Engine
