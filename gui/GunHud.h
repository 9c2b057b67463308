#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace Engine {
class GameObject;
class Texture2D;
}  // namespace Engine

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
    // The crosshair's picture, MarkSize square: four white arms around an open centre, edged in black so that
    // it reads over the sky as over the player's back.
    static const std::shared_ptr<Engine::Texture2D>& CrossHairTexture();

private:
    void DrawCrossHair() const;
    void DrawAmmo() const;

    Engine::Ref<Engine::GameObject> crossHair;
};

}  // namespace App::GUI
