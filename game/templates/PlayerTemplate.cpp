#include "game/templates/PlayerTemplate.h"

#include "game/templates/HumanoidTemplate.h"
#include "game/templates/PickupTemplates.h"
#include "platform/core/Template.h"
#include "player/PlayerAssembly.h"

namespace App::Content {

namespace {
void BuildPlayer(Engine::GameObject& root) {
    HumanoidTemplate().Build(root);
    Player::AssemblePlayer(root);
    FitPickupGear(root);
}
}  // namespace

const Engine::Template& PlayerTemplate() {
    static const Engine::Template player("Player", BuildPlayer);
    return player;
}

}  // namespace App::Content
