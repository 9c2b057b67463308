#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "gui/minimap/TargetCursorType.h"
#include "platform/core/Component.h"

namespace App::GUI {

// The minimap's targets: one of the current job mission and one of the current quest objective, each an icon
// placed at the target and an edge cursor. Only the targets are here so far; the map camera and the other
// icons come with the minimap itself. A scene service on the HUD's minimap item; every reference may be empty.
class MiniMap : public Engine::Behaviour {
public:
    // The job icons, by TargetCursorType; Objective and None have none (None shows the taxi icon).
    std::array<Engine::Ref<Engine::GameObject>, 9> jobIcons;
    Engine::Ref<Engine::GameObject> objectiveIcon;
    Engine::Ref<Engine::GameObject> targetCursor;
    Engine::Ref<Engine::GameObject> objectiveCursor;

    void OnCreate() override;

    // Shows the icon of that kind at the position with its cursor, replacing the previous target of the
    // same slot (the job's, or the objective's for Objective).
    void ActivateTargetCursor(const glm::vec3& target, TargetCursorType targetCursorType);
    // Hides the objective's cursor and icon (true), or the job's cursor and every job icon (false).
    void DeactivateTargetCursor(bool isObjective);

    // The job target last shown.
    const glm::vec3& Target() const { return target; }
    // The kind of the job target shown now; None while none is.
    TargetCursorType JobTargetType() const { return jobTargetType; }

private:
    Engine::GameObject* Icon(TargetCursorType type) const;

    glm::vec3 target{0.0f};
    TargetCursorType jobTargetType = TargetCursorType::None;
};

}  // namespace App::GUI
