/*
 * Holds the current player object; the root model also keeps its predecessor in a nested model,
 * which OnSwitch passes on, or null at the first player.
 */
#include "foundation/PlayerModel.h"

namespace App::Player {

PlayerModel::PlayerModel(Engine::GameObject* player, bool isRoot) : isRoot(isRoot) {
    if (isRoot) previousModel = std::make_unique<PlayerModel>(nullptr, false);
    if (player) SetPlayer(player);
}

void PlayerModel::SetPlayer(Engine::GameObject* player) {
    const bool heldOne = static_cast<bool>(playerObject);
    // Must precede the assignment below, which overwrites the old player.
    if (isRoot && heldOne) previousModel->SetPlayer(playerObject.Get());
    playerObject = player;
    transform = player ? &player->Transform() : nullptr;
    if (isRoot) OnSwitch.Raise(heldOne ? previousModel.get() : nullptr);
}

}  // namespace App::Player
