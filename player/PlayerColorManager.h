#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace App::Player {

// The colours a character comes in, one material each for its body's renderer.
class PlayerColorManager : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Renderer> _renderer;
    std::vector<std::shared_ptr<Engine::Material>> materials;

    int ColorIndex() const { return colorIndex; }
    // An index this character has no material for is ignored, colour and index both, so a saved colour that
    // another character lacks leaves this one in its own look.
    void SetColorIndex(int index);

private:
    int colorIndex = 0;
};

}  // namespace App::Player
