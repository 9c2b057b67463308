/*
 * Makes the aim points, then the gun HUD, then the scope weapons under the main camera.
 */
#include "game/templates/PlayerAim.h"

#include "game/templates/CharacterServices.h"
#include "game/templates/GunTemplates.h"
#include "gui/GunHud.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"

namespace App::Content {

void BuildPlayerAim() {
    BuildAimPoints();
    Engine::GameObject::Create("GunHud")->AddComponent<GUI::GunHud>();

    // With no main camera the scope weapons are left out.
    if (Engine::Camera* camera = Engine::Camera::Main()) BuildScopeWeapons(camera->Transform());
}

}  // namespace App::Content
