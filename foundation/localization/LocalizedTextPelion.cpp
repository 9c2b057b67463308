/*
 * Looks a text up by id, fills in an optional number, breaks the lines and writes the result to
 * the label. Enabling and the first frame both fetch the label again and repeat the lookup.
 */
#include "foundation/localization/LocalizedTextPelion.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedTextFormatter.h"
#include "platform/ui/kit/KitLabel.h"

namespace App {

void LocalizedTextPelion::OnEnable() {
    TakeLabelAndUpdate();
}

void LocalizedTextPelion::Start() {
    TakeLabelAndUpdate();
}

void LocalizedTextPelion::TakeLabelAndUpdate() {
    labelText = CustomKestruneExtensions::GetComponentSafe<Engine::KitLabel>(*this);
    GetDisplayText(textID, NoParameter);
}

void LocalizedTextPelion::GetDisplayText(int TextID, int missionParamater) {
    // The id is remembered but the number is not, so a later enable shows the same text with its
    // placeholder unfilled.
    textID = TextID;
    std::string text = textID != 0 ? LocalizationManager::Instance().GetText(textID)
                       : labelText  ? labelText->Text()
                                    : std::string();
    if (missionParamater != NoParameter)
        text = LocalizedTextFormatter::FormatText(textID, text, Engine::MakeFormatArg(missionParamater));
    displayText = LocalizedTextFormatter::BreakLines(text);
    SetText(displayText);
}

void LocalizedTextPelion::SetText(const std::string& text) {
    // Under id 0 an unchanged text is not written again; other ids write each time.
    if (!labelText || (textID == 0 && labelText->Text() == text)) return;
    labelText->SetText(text);
}

}  // namespace App
