#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace App::SaveSystem {
class SaveEntities;
class PlayerSaveEntity;
}  // namespace App::SaveSystem

namespace App::Player {

class PlayerModel;

// The menu's character selection, a scene service over the preset characters standing in the menu: one is
// shown at a time, and the registry's player model follows it, so the colour buttons recolour the one shown.
// Browsing shows the others in their first colour (the saved character in its saved colour); SaveCurrent
// keeps the shown character and colour, Revert goes back to the saved ones.
class PlayerSwitch : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> players;

    void OnCreate() override;

    void MoveRight();
    void MoveLeft();
    void SaveCurrent();
    void Revert();

    int CurrentIndex() const { return currentIndex; }

private:
    void Activate(int index);
    void PrepareColor();
    void SetColor(int colorIndex);
    SaveSystem::PlayerSaveEntity* PlayerSave() const;

    PlayerModel* playerModel = nullptr;
    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
    int currentIndex = 0;
};

}  // namespace App::Player
