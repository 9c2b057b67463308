/*
 * Fetches texts by id and ties labels to them through a LocalizedText component. The button and
 * shadow forms only find the label objects by name and pass each on to the first Localize.
 */
#include "game/templates/ScreenTexts.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedText.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace App::Content::ScreenTexts {

std::string Text(int id) { return LocalizationManager::Instance().GetText(id); }

void Localize(Engine::GameObject& labelObject, int id) {
    auto* text = labelObject.AddComponent<LocalizedText>();
    // The id goes in before the refresh, so that the refresh works with this text.
    text->SetTextID(id);
    text->GetDisplayTextUpdate();
}

void Localize(Engine::Button& button, int id) {
    if (Engine::Transform* caption = button.Transform().Find("Caption"))
        Localize(caption->GameObject(), id);
    else
        Engine::Debug::LogError("The button {0} has no caption to show text {1}.", button.GameObject().Name(), id);
}

// "Title" covers the children "Title" and "TitleShadow"; one that is not found is skipped without
// a message.
void LocalizeShadowed(Engine::Transform& parent, std::string_view name, int id) {
    for (const std::string& part : {std::string(name), std::string(name) + "Shadow"})
        if (Engine::Transform* label = parent.Find(part)) Localize(label->GameObject(), id);
}

}  // namespace App::Content::ScreenTexts
