#pragma once

#include "platform/core/Component.h"

namespace App {

// For a quit button: ends the application.
class exit : public Engine::Behaviour {
public:
    void Exit();
};

}  // namespace App
