#pragma once

#include "platform/core/Component.h"

namespace App::SpecialVehicles {

class MechController;
class MechManager;

// The player's input to the mech he drives: the on-screen stick (at a desktop, the movement keys through it)
// walks it, the technology button switches its add-on, the fly buttons climb and sink. Reads nothing while the
// mech is switched off.
class PlayerMechController : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

private:
    Engine::Ref<MechController> controller;
    Engine::Ref<MechManager> manager;
};

}  // namespace App::SpecialVehicles
