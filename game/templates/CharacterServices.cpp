/*
 * Creates the scene objects for resolving hits and for aiming; the two functions share no state
 * here.
 */
#include "game/templates/CharacterServices.h"

#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/HitResolver.h"
#include "combat/shooting/VirtualTarget.h"
#include "foundation/classification/Tags.h"
#include "gui/GunHud.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace App::Content {

void BuildHitResolver() {
    auto* resolver = Engine::GameObject::Create("HitResolver");
    resolver->SetActive(false);
    // Assigned while the object is inactive, so the definitions are in place before activation.
    resolver->AddComponent<Combat::HitResolver>()->definitions = Combat::FightMovementDefinitions::Load();
    resolver->SetActive(true);
}

void BuildAimPoints() {
    auto* crossHair = Engine::GameObject::Create("CrossHair");
    crossHair->SetTag(Tags::CrossHair);
    auto* rect = crossHair->AddComponent<Engine::RectTransform>();
    // With both anchors and the pivot at 0.5, the rect stays centred in its parent, and its size
    // delta is its full size.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({GUI::GunHud::MarkSize, GUI::GunHud::MarkSize});

    auto* target = Engine::GameObject::Create("VirtualTarget");
    target->SetTag(Tags::VirtualTarget);
    target->AddComponent<Combat::VirtualTarget>();
}

}  // namespace App::Content
