#include "player/PlayerEnergyBar.h"

#include "foundation/CustomKestruneExtensions.h"
#include "foundation/EnergyScript.h"
#include "foundation/ServiceLocator.h"
#include "foundation/Tags.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App::Player {

void PlayerEnergyBar::Start() {
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        SetEnergy(CustomKestruneExtensions::GetComponentSafe<EnergyScript>(*player));
}

}  // namespace App::Player
