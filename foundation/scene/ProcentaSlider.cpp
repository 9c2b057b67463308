#include "foundation/scene/ProcentaSlider.h"

#include <cmath>
#include <string>

#include "platform/ui/Label.h"

namespace App {

void ProcentaSlider::SetSliderValue(float sliderValue) {
    // The default rounding mode of nearbyint is to nearest, ties to even.
    const long percent = std::lrint(static_cast<float>(multipleCoof) * sliderValue);
    if (textComponent) textComponent->SetText(std::to_string(percent) + " %");
}

}  // namespace App
