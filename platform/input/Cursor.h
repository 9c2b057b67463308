#pragma once

#include "platform/input/CursorLockMode.h"

namespace Engine {

// The mouse cursor's lock and visibility as requested by the game; the back end presents them.
class Cursor {
public:
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);
    static bool Visible();
    static void SetVisible(bool visible);
};

}  // namespace Engine
