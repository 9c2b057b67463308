#pragma once

namespace Engine {

// Keys and mouse buttons the engine reads. Escape doubles as the device back key: pressing either reads as
// both Escape and Back, so game code that handles Escape handles a device's back button, and Escape on the
// desktop acts as back.
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, LeftShift, LeftControl, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Back,
    Mouse0, Mouse1, Mouse2,
    Count
};

}  // namespace Engine
