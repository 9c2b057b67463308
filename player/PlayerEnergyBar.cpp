/*
 * Looks the tagged player up once, in Start, and hands its energy component to the inherited bar;
 * when no player is found, SetEnergy is not called.
 */
#include "player/PlayerEnergyBar.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App::Player {

void PlayerEnergyBar::Start() {
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        SetEnergy(CustomKestruneExtensions::GetComponentSafe<EnergyScript>(*player));
}

}  // namespace App::Player
