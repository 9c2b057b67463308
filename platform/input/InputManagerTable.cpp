#include "platform/input/InputManagerTable.h"

#include <algorithm>
#include <stdexcept>


namespace Engine {

namespace {

InputAxisDefinition ButtonEntry(std::string name, KeyCode key, KeyCode altKey = KeyCode::None) {
    InputAxisDefinition d;
    d.name = std::move(name);
    d.positiveKey = key;
    d.altPositiveKey = altKey;
    d.gravity = 1000.0f;
    d.sensitivity = 1000.0f;
    return d;
}

InputAxisDefinition KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                            KeyCode altPositive) {
    InputAxisDefinition d;
    d.name = std::move(name);
    d.negativeKey = negative;
    d.positiveKey = positive;
    d.altNegativeKey = altNegative;
    d.altPositiveKey = altPositive;
    d.gravity = 3.0f;
    d.sensitivity = 3.0f;
    d.snap = true;
    return d;
}

InputAxisDefinition MouseEntry(std::string name, MouseAxis axis, float sensitivity) {
    InputAxisDefinition d;
    d.name = std::move(name);
    d.type = InputAxisType::MouseMovement;
    d.mouseAxis = axis;
    d.gravity = 0.0f;
    d.sensitivity = sensitivity;
    return d;
}

}  // namespace

InputManagerTable InputManagerTable::Default() {
    InputManagerTable t;
    t.Add(KeyAxis("Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow));
    t.Add(KeyAxis("Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow));
    t.Add(MouseEntry("Mouse X", MouseAxis::X, 0.1f));
    t.Add(MouseEntry("Mouse Y", MouseAxis::Y, 0.1f));
    t.Add(MouseEntry("Mouse ScrollWheel", MouseAxis::ScrollWheel, 0.1f));
    t.Add(MouseEntry("Camera Zoom", MouseAxis::ScrollWheel, 1.0f));

    t.Add(ButtonEntry("Fire1", KeyCode::Mouse0, KeyCode::LeftControl));
    t.Add(ButtonEntry("Fire2", KeyCode::Mouse1));
    t.Add(ButtonEntry("Jump", KeyCode::Space));
    t.Add(ButtonEntry("FlyUp", KeyCode::Space));
    t.Add(ButtonEntry("FlyDown", KeyCode::C));
    t.Add(ButtonEntry("Kick", KeyCode::Q));
    t.Add(ButtonEntry("RunFast", KeyCode::LeftShift));
    t.Add(ButtonEntry("Vehicle", KeyCode::F));
    t.Add(ButtonEntry("LiftContainer", KeyCode::R));
    t.Add(ButtonEntry("DumpStart", KeyCode::Z));
    t.Add(ButtonEntry("DumpEnd", KeyCode::X));
    t.Add(ButtonEntry("PitchforkUp", KeyCode::UpArrow));
    t.Add(ButtonEntry("PitchforkDown", KeyCode::DownArrow));
    t.Add(ButtonEntry("Map", KeyCode::M));
    t.Add(ButtonEntry("Pause", KeyCode::P));
    t.Add(ButtonEntry("GarageDoors", KeyCode::G));
    t.Add(ButtonEntry("StartShoping", KeyCode::E));
    t.Add(ButtonEntry("Fly", KeyCode::V));
    t.Add(ButtonEntry("Grenade", KeyCode::Alpha4));
    t.Add(ButtonEntry("MagicAttack", KeyCode::Alpha1));
    t.Add(ButtonEntry("Rope", KeyCode::Mouse2, KeyCode::T));
    t.Add(ButtonEntry("SwitchCamera", KeyCode::Tab));
    t.Add(ButtonEntry("SwitchWeapon", KeyCode::Alpha2));
    t.Add(ButtonEntry("SwitchGrenade", KeyCode::Alpha3));
    t.Add(ButtonEntry("MagicShield", KeyCode::Alpha5));
    return t;
}

void InputManagerTable::Add(InputAxisDefinition definition) {
    if (definition.name.empty()) throw std::invalid_argument("An input-manager entry needs a name");
    entries.push_back(std::move(definition));
}

bool InputManagerTable::Has(std::string_view name) const {
    return std::any_of(entries.begin(), entries.end(), [&](const InputAxisDefinition& d) { return d.name == name; });
}

}  // namespace Engine
