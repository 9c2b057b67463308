#pragma once

#include "platform/core/Component.h"

namespace App {

// Shows or hides its object by a flag the scene sets per device family.
class IOSvsAndroid_Visible : public Engine::Behaviour {
public:
    bool Android = false;

    using Engine::Behaviour::Enabled;
    void Enabled(bool akce);

    void OnCreate() override;
};

}  // namespace App
