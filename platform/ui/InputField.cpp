/*
 * Edits UTF-8 text from the frame's typed characters while the field is focused and interactable.
 * Changes from typing, code or a new limit go through Limited and then to the label.
 */
#include "platform/ui/InputField.h"

#include <stdexcept>

#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"

namespace Engine {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops the trailing continuation bytes, then the lead byte, so a two-byte character goes as a
// whole.
void EraseLastCharacter(std::string& s) {
    while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::SetText(std::string value) {
    value = Limited(std::move(value));
    // Compared after the cut, so typing past a full limit raises nothing.
    if (value == text) return;
    text = std::move(value);
    ShowText();
    OnValueChanged.Raise(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = Limited(std::move(value));
    ShowText();
}

void InputField::SetCharacterLimit(int value) {
    if (value < 0) throw std::invalid_argument("A character limit cannot be negative");
    characterLimit = value;
    SetText(text);
}

void InputField::SetTextLabel(Label* value) {
    label = value;
    ShowText();
}

std::string InputField::Limited(std::string value) const {
    if (characterLimit == 0) return value;
    int count = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsContinuationByte(value[i])) continue;
        // Cuts at the lead byte of the first character over the limit, so no sequence is split.
        if (++count > characterLimit) {
            value.resize(i);
            break;
        }
    }
    return value;
}

void InputField::ShowText() {
    if (label) label->SetText(text);
}

void InputField::EndEdit() {
    // Cleared before the calls and handlers run, so they see the field unfocused and may select
    // another widget.
    UiEventSystem::Current().ClearSelection();
    endEditCalls.Invoke(text);
    OnEndEdit.Raise(text);
}

void InputField::Update() {
    if (!IsFocused() || !IsInteractable()) return;
    const InputSystem& input = InputSystem::Current();
    // Edits a copy, so several characters in one frame lead to a single SetText.
    std::string edited = text;
    bool ended = input.KeyDown(KeyCode::Return);
    for (char c : input.TextInput()) {
        if (ended) break;
        if (c == '\b')
            EraseLastCharacter(edited);
        else if (c == '\n' || c == '\r')
            ended = true;
        else
            edited.push_back(c);
    }
    SetText(std::move(edited));
    if (ended) EndEdit();
}

}  // namespace Engine
