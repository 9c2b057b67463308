#pragma once

#include "platform/core/Component.h"

namespace App {

// Placed in every scene so that classification is ready before any component classifies anything.
class WhoIsInitializer : public Engine::Behaviour {
public:
    void OnCreate() override;
};

}  // namespace App
