#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Label;
}

namespace App {

// Shows a slider's value as a whole percentage ("35 %") beside it.
class ProcentaSlider : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Label> textComponent;
    int multipleCoof = 100;

    // For the slider's value-changed event. Halfway values go to the even neighbour (0.125 shows 12 %).
    void SetSliderValue(float sliderValue);
};

}  // namespace App
