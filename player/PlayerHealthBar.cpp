#include "player/PlayerHealthBar.h"

#include "foundation/CustomKestruneExtensions.h"
#include "foundation/Health.h"
#include "foundation/ServiceLocator.h"
#include "foundation/Tags.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App::Player {

void PlayerHealthBar::Start() {
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        SetHealth(CustomKestruneExtensions::GetComponentSafe<Health>(*player));
}

}  // namespace App::Player
