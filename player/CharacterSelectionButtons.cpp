/*
 * Turns clicks in the character selector into calls on the player switch, the player's colours,
 * the panels and the cameras. Each button registers its handler in the constructor, fetches what
 * it needs in OnCreate and acts when the click arrives. The two closing buttons share one click
 * path and differ in the Settle step alone.
 */
#include "player/CharacterSelectionButtons.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "player/PlayerColorManager.h"
#include "player/PlayerModel.h"
#include "player/PlayerSwitch.h"
#include "player/camera/CameraManager.h"

namespace App::Player {

CharacterSelectorButton::CharacterSelectorButton() { Methods().Add("OnClick", &CharacterSelectorButton::OnClick); }

void CharacterSelectorButton::OnCreate() {
    panelsManager = ServiceLocator::Get<GUI::PanelsManager>();
    cameraManager = ServiceLocator::Get<Camera::CameraManager>();
}

void CharacterSelectorButton::OnClick() {
    if (panelsManager) panelsManager->ShowPanel(GUI::PanelType::CharacterSelector);
    if (cameraManager) cameraManager->SetClothesShopCamera();
}

SelectorCloseButton::SelectorCloseButton() { Methods().Add("OnClick", &SelectorCloseButton::OnClick); }

void SelectorCloseButton::OnCreate() {
    playerSwitch = ServiceLocator::Get<PlayerSwitch>();
    panelsManager = ServiceLocator::Get<GUI::PanelsManager>();
    cameraManager = ServiceLocator::Get<Camera::CameraManager>();
}

void SelectorCloseButton::OnClick() {
    // Settling comes first, so the choice is saved or reverted before the menu panel and its
    // camera are requested. An absent service skips its own step and the others still run.
    if (playerSwitch) Settle(*playerSwitch);
    if (panelsManager) panelsManager->ShowPanel(GUI::PanelType::MainMenu);
    if (cameraManager) cameraManager->SetMenuCamera();
}

void ExitCharacterSelectorButton::Settle(PlayerSwitch& playerSwitch) { playerSwitch.Revert(); }

void SelectCharacterButton::Settle(PlayerSwitch& playerSwitch) { playerSwitch.SaveCurrent(); }

PlayerSwitchMoveButton::PlayerSwitchMoveButton() { Methods().Add("OnClick", &PlayerSwitchMoveButton::OnClick); }

void PlayerSwitchMoveButton::OnCreate() { playerSwitch = ServiceLocator::Get<PlayerSwitch>(); }

void PlayerSwitchMoveButton::OnClick() {
    if (!playerSwitch) return;
    // The flag is false by default, so a button left unconfigured moves left.
    if (right)
        playerSwitch->MoveRight();
    else
        playerSwitch->MoveLeft();
}

PlayerColorButton::PlayerColorButton() { Methods().Add("OnClick", &PlayerColorButton::OnClick); }

void PlayerColorButton::OnCreate() { player = &ServiceLocator::GetPlayerModel(); }

void PlayerColorButton::OnClick() {
    // The manager is asked for at each click instead of being kept, so the one the model returns
    // at that moment takes the colour; with none, the click does nothing.
    if (PlayerColorManager* colors = player->ColorManager()) colors->SetColorIndex(colorIndex);
}

}  // namespace App::Player
