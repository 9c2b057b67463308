#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Engine {
class Template;
}

namespace App::Util {

// A light stand-in placed while a scene is built, replaced by its real template when the scene loads: the
// template is made under the stand-in's parent with its local pose and scale, and the stand-in goes.
class Maquette : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Template> replacementPrefab;

    // Without a template the stand-in stays, with a warning, so that the gap is seen rather than lost.
    void OnCreate() override;
};

}  // namespace App::Util
