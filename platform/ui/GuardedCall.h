#pragma once

#include <exception>

#include "platform/core/Debug.h"

namespace Engine {

// Runs a call into game code from an input or drawing pass: a failure is logged and the pass goes on with
// the next receiver, as the engine does for every component callback.
template <class F>
void GuardedCall(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}  // namespace Engine
