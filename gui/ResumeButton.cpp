/*
 * Passes a click or Escape to the Pauser found on creation, after locking the cursor in keyboard
 * mode; the cursor is locked even when there is no Pauser.
 */
#include "gui/ResumeButton.h"

#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/Pauser.h"

namespace App::GUI {

ResumeButton::ResumeButton() { Methods().Add("Resume", &ResumeButton::Resume); }

void ResumeButton::OnCreate() { pauser = ServiceLocator::Get<Pauser>(); }

void ResumeButton::Update() {
    if (EscapePressed()) Resume();
}

void ResumeButton::Resume() {
    if (InputUtils::ControlMode() == ControlMode::keyboard) InputUtils::LockCursor();
    if (Pauser* p = pauser.Get()) p->Resume();
}

}  // namespace App::GUI
