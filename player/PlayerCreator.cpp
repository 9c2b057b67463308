#include "player/PlayerCreator.h"

#include "foundation/classification/Tags.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "player/PlayerColorManager.h"
#include "player/PlayerModel.h"

namespace App::Player {

void PlayerCreator::OnCreate() {
    if (ServiceLocator::GetGameObject(Tags::Player, false)) return;
    auto* saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    Engine::GameObject* start = ServiceLocator::GetGameObject(Tags::PlayerInitPosition);
    if (!saveEntities || !start) return;
    const SaveSystem::PlayerSaveEntity& save = saveEntities->PlayerSave();
    // Taken before the copy exists, so the model is made over no character and the switch reaches listeners.
    PlayerModel& model = ServiceLocator::GetPlayerModel();
    const int count = static_cast<int>(playerPrefabs.size());
    int index = save.characterIndex;
    if (index < 0 || index >= count || !playerPrefabs[static_cast<std::size_t>(index)]) {
        // The game must have a player: an unknown choice plays the first character and keeps the save as it is.
        Engine::Debug::LogError("There's no character {0} among the {1} of the game; the first one plays.", index,
                                count);
        index = 0;
        if (count == 0 || !playerPrefabs.front()) return;
    }
    Engine::GameObject* player =
        Engine::Instantiate(*playerPrefabs[static_cast<std::size_t>(index)], start->Transform().Position(),
                            start->Transform().Rotation());
    model.SetPlayer(player);
    if (PlayerColorManager* colors = model.ColorManager()) colors->SetColorIndex(save.colorIndex);
}

}  // namespace App::Player
