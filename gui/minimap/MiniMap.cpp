/*
 * Keeps two independent markers on the map, the objective and the job target, each made of a
 * cursor and an icon. Activating one first clears the previous marker of the same kind and leaves
 * the other alone.
 */
#include "gui/minimap/MiniMap.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::GUI {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& item, bool shown) {
    if (item) item->SetActive(shown);
}

}  // namespace

void MiniMap::OnCreate() {
    DeactivateTargetCursor(false);
    DeactivateTargetCursor(true);
}

void MiniMap::ActivateTargetCursor(const glm::vec3& position, TargetCursorType targetCursorType) {
    const bool isObjective = targetCursorType == TargetCursorType::Objective;
    // Must come before the job fields are set, because clearing a job target resets jobTargetType
    // to None.
    DeactivateTargetCursor(isObjective);
    if (!isObjective) {
        target = position;
        jobTargetType = targetCursorType;
    }
    SetShown(isObjective ? objectiveCursor : targetCursor, true);
    if (Engine::GameObject* icon = Icon(targetCursorType)) {
        icon->Transform().SetPosition(position);
        icon->SetActive(true);
    }
}

void MiniMap::DeactivateTargetCursor(bool isObjective) {
    if (isObjective) {
        if (!objectiveCursor) return;
        SetShown(objectiveCursor, false);
        SetShown(objectiveIcon, false);
        return;
    }
    // Reset ahead of the cursor check, so the type is cleared even when no cursor is set.
    jobTargetType = TargetCursorType::None;
    if (!targetCursor) return;
    SetShown(targetCursor, false);
    // Hiding all the job icons avoids having to know which one was shown, including one chosen by
    // the fallback in Icon.
    for (const Engine::Ref<Engine::GameObject>& icon : jobIcons) SetShown(icon, false);
}

// A kind without an icon of its own (None) shows the taxi's.
Engine::GameObject* MiniMap::Icon(TargetCursorType type) const {
    // The objective's icon is held outside jobIcons, so it is picked before the type is used as an
    // index.
    if (type == TargetCursorType::Objective) return objectiveIcon.Get();
    const auto index = static_cast<std::size_t>(type);
    if (type == TargetCursorType::None || index >= jobIcons.size()) return jobIcons[1].Get();
    return jobIcons[index].Get();
}

}  // namespace App::GUI
