#include "ai/helicopter/VirtualPlayer.h"

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::AI {

// Looked up on the first frame, not when built: a marker may be made with the scene, before the player.
void VirtualPlayer::Start() {
    if (playerTransform) return;
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player)) playerTransform = &player->Transform();
}

void VirtualPlayer::Update() {
    if (const Engine::Transform* player = playerTransform.Get()) Transform().SetPosition(player->Position());
}

}  // namespace App::AI
