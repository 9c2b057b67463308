/*
 * Answers from the current world's input system on each call, so SetScreen shows at once.
 */
#include "platform/input/Screen.h"

#include "platform/input/InputSystem.h"

namespace Engine {

int Screen::Width() { return InputSystem::Current().ScreenWidth(); }
int Screen::Height() { return InputSystem::Current().ScreenHeight(); }
float Screen::Dpi() { return InputSystem::Current().Dpi(); }

}  // namespace Engine
