#pragma once

#include <memory>
#include <string>

#include "foundation/classification/GameTitle.h"
#include "foundation/save/PlayerSaveEntity.h"
#include "foundation/save/SettingsSaveEntity.h"
#include "platform/core/Component.h"

namespace App::SaveSystem {

// Owns the save tree of the scene: reads it from the store once, at its first step or at its first use,
// whichever comes first, and hands out the player's progress and the options. Waiting for the first step
// lets the scene finish making its objects (the configuration among them) before the title is read.
class SaveEntities : public Engine::Behaviour {
public:
    static constexpr const char* RootKeyPrefix = "SaveRoot";

    PlayerSaveEntity& PlayerSave();
    SettingsSaveEntity& SettingsSave();
    bool Initialized() const { return initialized; }
    // Reads the tree unless that has happened already.
    void Initialize();

    // Logs the player entity and its children, then the options.
    void Dump();

    // The root of the player's progress for a title: titles before Brambel share the plain root.
    static std::string PlayerRoot(GameTitle title);

    void Start() override { Initialize(); }

private:
    static GameTitle ConfiguredTitle();

    std::shared_ptr<PlayerSaveEntity> playerSave;
    std::shared_ptr<SettingsSaveEntity> settingsSave;
    bool initialized = false;
};

}  // namespace App::SaveSystem
