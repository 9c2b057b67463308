#pragma once

#include <exception>

#include "platform/core/Debug.h"

namespace Engine {

// Runs a call into game code (a component callback, an input or drawing pass): a failure is logged and the
// engine goes on with the next receiver.
template <class F>
void GuardedCall(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}  // namespace Engine
