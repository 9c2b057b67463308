/*
 * Looks the tagged player up once, in Start, and hands its health component to the inherited bar;
 * without a player, SetHealth is not called.
 */
#include "player/PlayerHealthBar.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App::Player {

void PlayerHealthBar::Start() {
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        SetHealth(CustomKestruneExtensions::GetComponentSafe<Health>(*player));
}

}  // namespace App::Player
