#pragma once

#include "platform/core/Component.h"

namespace App::GUI {

// The stand the character tries clothes on: the two views the clothes shop's camera glides between.
class DressStand : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> wholeBodyCameraPosition;
    Engine::Ref<Engine::Transform> headCameraPosition;
};

}  // namespace App::GUI
