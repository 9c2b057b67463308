#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace App::Player {
class CrimeManager;
}

namespace App::GUI {

// The wanted stars of the HUD: star i (lowest first) is on exactly while the wanted level has more than i
// stars.
class CrimeMeter : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> stars;

    void OnCreate() override;
    void Update() override;

private:
    Engine::Ref<Player::CrimeManager> crimeManager;
};

}  // namespace App::GUI
