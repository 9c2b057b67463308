#pragma once

#include "platform/core/Component.h"

namespace App::GUI {

// Base of the buttons that Escape also presses. A press counts only for buttons that were already on when
// the frame began: a screen opened by one press must not be closed by the same press through its own button.
class EscapeButton : public Engine::Behaviour {
public:
    void OnEnable() override;

protected:
    bool EscapePressed() const;

private:
    long long enabledFrame = -1;
};

}  // namespace App::GUI
