#include "gui/GunHud.h"

#include "combat/guns/IWeapon.h"
#include "combat/shooting/ShotController.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerModel.h"

namespace App::GUI {

namespace {
constexpr float AmmoWidth = 160.0f;
constexpr float AmmoHeight = 40.0f;
constexpr float AmmoMargin = 24.0f;
}  // namespace

void GunHud::Start() { crossHair = ServiceLocator::GetGameObject(Tags::CrossHair); }

std::string GunHud::AmmoText(int ammo, int reserve) { return std::to_string(ammo) + " / " + std::to_string(reserve); }

void GunHud::OnGui() {
    DrawCrossHair();
    DrawAmmo();
}

void GunHud::DrawCrossHair() const {
    const Engine::GameObject* mark = crossHair.Get();
    if (!mark || !mark->ActiveInHierarchy()) return;
    const auto* rect = mark->GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // The rectangle is in screen pixels from the bottom left; the pass draws from the top left.
    const Engine::Rect screen = rect->ScreenRect();
    const float centreX = screen.x + screen.width * 0.5f;
    const float centreY = static_cast<float>(Engine::Screen::Height()) - (screen.y + screen.height * 0.5f);
    Engine::ImmediateGui::Label({centreX - MarkSize * 0.5f, centreY - MarkSize * 0.5f, MarkSize, MarkSize}, "+");
}

void GunHud::DrawAmmo() const {
    const Combat::ShotController* shots = ServiceLocator::GetPlayerModel().ShotController();
    if (!shots || !shots->Running()) return;
    const Combat::IWeapon* gun = shots->GetWeapon();
    if (!gun) return;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    Engine::ImmediateGui::Label(
        {width - AmmoWidth - AmmoMargin, height - AmmoHeight - AmmoMargin, AmmoWidth, AmmoHeight},
        AmmoText(gun->GetAmmo(), gun->GetAmmoReserve()));
}

}  // namespace App::GUI
