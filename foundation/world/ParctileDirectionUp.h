#pragma once

#include "platform/core/Component.h"

namespace App {

// Keeps an effect pointing up (smoke, flames) whatever its parent does.
class ParctileDirectionUp : public Engine::Behaviour {
public:
    void Update() override;
};

}  // namespace App
