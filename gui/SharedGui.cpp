/*
 * Maps each shared HUD type to its object through one table of member pointers, and uses that map
 * to hide what the active panel does not keep. Panels switch their items on themselves, and Fix
 * then removes the rest. In a menu scene the frame step also turns the player's character to suit
 * the active panel.
 */
#include "gui/SharedGui.h"

#include <algorithm>

#include "foundation/services/ServiceLocator.h"
#include "gui/AbstractPanel.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/PlayerModel.h"

namespace App::GUI {

namespace {

using Item = Engine::Ref<Engine::GameObject> SharedGui::*;

// Indexed by the type's number.
constexpr std::array<Item, SharedGui::TypeCount> items = {
    &SharedGui::vehicleButton,        &SharedGui::miniMap,           &SharedGui::pauseButton,
    &SharedGui::weaponInfo,           &SharedGui::leftJoystick,      &SharedGui::crosshair,
    &SharedGui::missionText,          &SharedGui::flyButton,         &SharedGui::switchGrenadeButton,
    &SharedGui::grenadeButton,        &SharedGui::laserButton,       &SharedGui::vehicleForwardButton,
    &SharedGui::vehicleBackButton,    &SharedGui::steerLeftButton,   &SharedGui::steerRightButton,
    &SharedGui::magicButton,          &SharedGui::magicShieldButton, &SharedGui::interactButton,
    &SharedGui::questInfo,            &SharedGui::healthInfo,        &SharedGui::armorInfo,
    &SharedGui::energyInfo,           &SharedGui::capacityInfo,      &SharedGui::hitIndicator,
};

// Counts from 0 to TypeCount - 1, so the enum's values have to run without gaps, in the same order
// as the items table.
std::array<SharedGuiType, SharedGui::TypeCount> MakeAllTypes() {
    std::array<SharedGuiType, SharedGui::TypeCount> types{};
    for (int i = 0; i < SharedGui::TypeCount; ++i) types[i] = static_cast<SharedGuiType>(i);
    return types;
}

}  // namespace

const std::array<SharedGuiType, SharedGui::TypeCount>& SharedGui::AllTypes() {
    static const std::array<SharedGuiType, TypeCount> all = MakeAllTypes();
    return all;
}

void SharedGui::OnCreate() { player = &ServiceLocator::GetPlayerModel(); }

void SharedGui::Update() {
    // Outside the menu the character's rotation is left alone.
    if (!menu || !player) return;
    Engine::Transform* character = player->Transform();
    if (!character) return;
    const PanelsManager* manager = panelsManager.Get();
    const bool picking = manager && (manager->CompareActivePanel(PanelType::ClothesShop) ||
                                     manager->CompareActivePanel(PanelType::CharacterSelector));
    // The whole rotation is written on every frame, so a turn made elsewhere does not last while
    // the menu is shown. Without a panels manager the menu yaw is used.
    character->SetEulerAngles({0.0f, picking ? ShopCharacterYaw : MenuCharacterYaw, 0.0f});
}

Engine::GameObject* SharedGui::GetGuiObject(SharedGuiType type) const {
    const int index = static_cast<int>(type);
    // Guards the table against a number cast to the type from outside its range. Within it, number
    // 2 gives the pause button; a null result can also mean that the scene has no such object.
    if (index < 0 || index >= TypeCount) return nullptr;
    return (this->*items[index]).Get();
}

// Works one way only: a kept item that is off stays off. With no active panel each existing item
// is hidden.
void SharedGui::Fix(const AbstractPanel* activePanel) {
    for (SharedGuiType type : AllTypes()) {
        Engine::GameObject* item = GetGuiObject(type);
        if (!item) continue;
        if (!activePanel || !activePanel->KeepsSharedGui(type)) item->SetActive(false);
    }
}

// Moves the four stats together, skipping those the scene lacks, so that a panel need not name
// each one.
void SharedGui::ShowPlayerStats(bool show) {
    for (const Engine::Ref<Engine::GameObject>& stat : {healthInfo, armorInfo, energyInfo, capacityInfo})
        if (stat) stat->SetActive(show);
}

}  // namespace App::GUI
