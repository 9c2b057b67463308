#include "game/templates/PlayerAim.h"

#include "combat/shooting/VirtualTarget.h"
#include "foundation/classification/Tags.h"
#include "game/templates/GunTemplates.h"
#include "gui/GunHud.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"

namespace App::Content {

void BuildPlayerAim() {
    auto* crossHair = Engine::GameObject::Create("CrossHair");
    crossHair->SetTag(Tags::CrossHair);
    auto* rect = crossHair->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({GUI::GunHud::MarkSize, GUI::GunHud::MarkSize});
    Engine::GameObject::Create("GunHud")->AddComponent<GUI::GunHud>();

    auto* target = Engine::GameObject::Create("VirtualTarget");
    target->SetTag(Tags::VirtualTarget);
    target->AddComponent<Combat::VirtualTarget>();

    if (Engine::Camera* camera = Engine::Camera::Main()) BuildScopeWeapons(camera->Transform());
}

}  // namespace App::Content
