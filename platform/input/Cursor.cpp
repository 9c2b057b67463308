/*
 * Forwards the cursor's lock state and visibility to the current world's InputSystem and keeps no
 * state here, so each world has its own.
 */
#include "platform/input/Cursor.h"

#include "platform/input/InputSystem.h"

namespace Engine {

CursorLockMode Cursor::LockState() { return InputSystem::Current().LockState(); }
void Cursor::SetLockState(CursorLockMode mode) { InputSystem::Current().SetLockState(mode); }
bool Cursor::Visible() { return InputSystem::Current().CursorVisible(); }
void Cursor::SetVisible(bool visible) { InputSystem::Current().SetCursorVisible(visible); }

}  // namespace Engine
