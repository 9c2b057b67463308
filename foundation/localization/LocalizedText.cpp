/*
 * Takes the label afresh on creation and on enabling, then builds the shown text in a fixed order:
 * lookup by id, value filled in, line breaks, and last the optional upper-casing.
 */
#include "foundation/localization/LocalizedText.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedTextFormatter.h"
#include "platform/ui/Label.h"

namespace App {

void LocalizedText::OnCreate() {
    TakeLabelAndUpdate();
}

void LocalizedText::OnEnable() {
    TakeLabelAndUpdate();
}

void LocalizedText::TakeLabelAndUpdate() {
    textUpdate = CustomKestruneExtensions::GetComponentSafe<Engine::Label>(*this);
    GetDisplayTextUpdate();
}

void LocalizedText::GetDisplayTextUpdate() {
    const std::string shown = textUpdate ? textUpdate->Text() : std::string();
    std::string text = textID != 0 ? LocalizationManager::Instance().GetText(textID) : shown;
    if (!displayTextValue.empty())
        text = LocalizedTextFormatter::FormatText(textID, text, Engine::MakeFormatArg(displayTextValue));
    displayText = LocalizedTextFormatter::BreakLines(text);
    // With id 0 the label is both source and target, so an unchanged text is not written back.
    // displayText is updated even without a label.
    if (!textUpdate || (textID == 0 && shown == displayText)) return;
    textUpdate->SetText(isUpperCase ? LocalizedTextFormatter::ToUpperInvariant(displayText) : displayText);
}

}  // namespace App
