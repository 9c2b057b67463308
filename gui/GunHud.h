#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Engine {
class GameObject;
}

namespace App::GUI {

// The gun's marks on the HUD, drawn in the immediate-mode pass: the crosshair where the player's shots go
// (not while the scope view hides it) and, while a gun is out, its clip and reserve.
class GunHud : public Engine::Behaviour {
public:
    static constexpr float MarkSize = 32.0f;

    void Start() override;
    void OnGui() override;

    // "clip / reserve", as the counter shows it.
    static std::string AmmoText(int ammo, int reserve);

private:
    void DrawCrossHair() const;
    void DrawAmmo() const;

    Engine::Ref<Engine::GameObject> crossHair;
};

}  // namespace App::GUI
