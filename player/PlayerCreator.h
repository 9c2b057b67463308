#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class Template;
}

namespace App::Player {

// Puts the character chosen in the menu into the game scene: a copy of its template at the start point, in
// its saved colour, with the registry's player model pointed at it. A scene that brings its own player keeps
// it. Made before the services that take the player's transform.
class PlayerCreator : public Engine::Behaviour {
public:
    // In the order of the menu's characters.
    std::vector<const Engine::Template*> playerPrefabs;

    void OnCreate() override;
};

}  // namespace App::Player
