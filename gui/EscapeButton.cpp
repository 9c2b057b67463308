/*
 * Notes the frame in which the button was enabled and ignores an Escape press during that same
 * frame.
 */
#include "gui/EscapeButton.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace App::GUI {

void EscapeButton::OnEnable() { enabledFrame = Engine::Time::FrameCount(); }

bool EscapeButton::EscapePressed() const {
    return Engine::Time::FrameCount() != enabledFrame && Engine::Input::GetKeyDown(Engine::KeyCode::Escape);
}

}  // namespace App::GUI
