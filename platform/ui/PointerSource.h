#pragma once

#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {

// The pointers of one input sample as presses, moves and releases: the mouse's left button as pointer -1 and
// every touch by its finger id. Shared by the widget event system and the retained-mode kit, so that both
// see the same gestures.
class PointerSource {
public:
    // Sink: Press(int id, glm::vec2 position), Move(int id, glm::vec2 position, glm::vec2 delta),
    // Release(int id, glm::vec2 position, bool canceled).
    template <class Sink>
    static void Dispatch(const InputSystem& input, Sink& sink) {
        const int mouse = PointerEventData::MousePointerId;
        glm::vec2 mousePosition = input.MousePosition();
        // The movement of the sample in which the button went down came before the press: it drags nothing.
        if (input.KeyDown(KeyCode::Mouse0))
            sink.Press(mouse, mousePosition);
        else if (input.Key(KeyCode::Mouse0) && input.MouseDelta() != glm::vec2(0.0f))
            sink.Move(mouse, mousePosition, input.MouseDelta());
        if (input.KeyUp(KeyCode::Mouse0)) sink.Release(mouse, mousePosition, false);

        for (const Touch& touch : input.Touches()) {
            switch (touch.phase) {
                case TouchPhase::Began: sink.Press(touch.fingerId, touch.position); break;
                case TouchPhase::Moved: sink.Move(touch.fingerId, touch.position, touch.deltaPosition); break;
                case TouchPhase::Stationary: break;
                case TouchPhase::Ended: sink.Release(touch.fingerId, touch.position, false); break;
                case TouchPhase::Canceled: sink.Release(touch.fingerId, touch.position, true); break;
            }
        }
    }
};

}  // namespace Engine
