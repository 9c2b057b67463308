/*
 * Steps through a list of characters, keeping one active and pointing the shared player model at
 * it. Every change of character goes through Activate, and a colour is applied only after that,
 * because SetColor reaches the colour manager through the model. The saved entity is read for
 * Revert and for the colour while browsing, and is written only by SaveCurrent.
 */
#include "player/PlayerSwitch.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "player/PlayerColorManager.h"
#include "player/PlayerController.h"
#include "player/PlayerModel.h"

namespace App::Player {

void PlayerSwitch::OnCreate() {
    playerModel = &ServiceLocator::GetPlayerModel();
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    // Needs both pointers set above: Activate uses the model, and the save supplies the index and
    // colour.
    Revert();
}

SaveSystem::PlayerSaveEntity* PlayerSwitch::PlayerSave() const {
    return saveEntities ? &saveEntities->PlayerSave() : nullptr;
}

void PlayerSwitch::Activate(int index) {
    const int count = static_cast<int>(players.size());
    if (index < 0 || index >= count) {
        // A save from a build with more characters: show the first rather than nothing.
        Engine::Debug::LogError("There's no character {0} among the {1} of the menu.", index, count);
        if (count == 0) return;
        index = 0;
    }
    for (int i = 0; i < count; ++i)
        if (i != index && players[static_cast<std::size_t>(i)]) players[static_cast<std::size_t>(i)]->SetActive(false);
    // Set before the null test below, so MoveRight and MoveLeft can step past an empty slot. In
    // that case the model keeps its previous player.
    currentIndex = index;
    Engine::GameObject* shown = players[static_cast<std::size_t>(index)].Get();
    if (!shown) return;
    // Control is taken away before activation, so the character is not under player control when
    // it becomes active.
    if (auto* controller = CustomKestruneExtensions::GetComponentSafe<PlayerController>(*shown))
        controller->controlled = false;
    shown->SetActive(true);
    playerModel->SetPlayer(shown);
}

void PlayerSwitch::SetColor(int colorIndex) {
    if (PlayerColorManager* colors = playerModel->ColorManager()) colors->SetColorIndex(colorIndex);
}

void PlayerSwitch::PrepareColor() {
    const SaveSystem::PlayerSaveEntity* save = PlayerSave();
    // With character 2 saved in colour 3, browsing to 2 gives colour 3 and browsing to 1 gives
    // colour 0. Without a save the colour is 0.
    SetColor(save && currentIndex == save->characterIndex ? save->colorIndex : 0);
}

void PlayerSwitch::MoveRight() {
    if (players.empty()) return;
    // Wraps at the end: with 4 characters, index 3 goes to 0.
    Activate((currentIndex + 1) % static_cast<int>(players.size()));
    PrepareColor();
}

void PlayerSwitch::MoveLeft() {
    if (players.empty()) return;
    // The step below 0 is handled apart, since -1 % 4 is -1 in C++; with 4 characters, index 0
    // goes to 3.
    Activate(currentIndex == 0 ? static_cast<int>(players.size()) - 1 : currentIndex - 1);
    PrepareColor();
}

void PlayerSwitch::SaveCurrent() {
    SaveSystem::PlayerSaveEntity* save = PlayerSave();
    if (!save) return;
    save->characterIndex = currentIndex;
    // A character without a colour manager leaves the stored colour as it was.
    if (const PlayerColorManager* colors = playerModel->ColorManager()) save->colorIndex = colors->ColorIndex();
    save->Save(true);
}

void PlayerSwitch::Revert() {
    const SaveSystem::PlayerSaveEntity* save = PlayerSave();
    Activate(save ? save->characterIndex : 0);
    SetColor(save ? save->colorIndex : 0);
}

}  // namespace App::Player
