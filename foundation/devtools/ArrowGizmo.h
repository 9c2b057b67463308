#pragma once

#include "platform/core/Component.h"

namespace App {

// Marks a direction in the scene editor: an arrow from the object's position along its forward axis. Nothing
// draws it in play; the editor's drawing pass calls DrawGizmo.
class ArrowGizmo : public Engine::Behaviour {
public:
    static constexpr float HeadLength = 0.5f;
    static constexpr float HeadAngleDegrees = 20.0f;

    // Three lines in the current drawing colour and space: the shaft of unit length and the two head strokes
    // going back from its tip, spread in the object's forward-right plane.
    void DrawGizmo() const;
};

}  // namespace App
