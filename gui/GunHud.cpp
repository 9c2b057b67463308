#include "gui/GunHud.h"

#include <cstdlib>

#include "combat/guns/IWeapon.h"
#include "combat/shooting/ShotController.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/rendering/Texture2D.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerModel.h"

namespace App::GUI {

namespace {
constexpr float AmmoWidth = 160.0f;
constexpr float AmmoHeight = 40.0f;
constexpr float AmmoMargin = 24.0f;

// In pixels from the crosshair picture's centre: where each arm begins and ends, its half-thickness.
constexpr int ArmStart = 4;
constexpr int ArmEnd = 13;
constexpr int ArmHalfWidth = 1;

// Whether a pixel of the picture lies on one of the cross's arms grown by `grow` pixels on every side.
bool OnArm(int x, int y, int grow) {
    // The centre falls between pixels: offsets of pixel centres are doubled to stay whole.
    const int size = static_cast<int>(GunHud::MarkSize);
    const int dx = std::abs(2 * x + 1 - size), dy = std::abs(2 * y + 1 - size);
    const auto arm = [&](int along, int across) {
        return along >= 2 * (ArmStart - grow) && along <= 2 * (ArmEnd + grow) && across <= 2 * (ArmHalfWidth + grow);
    };
    return arm(dx, dy) || arm(dy, dx);
}
}  // namespace

const std::shared_ptr<Engine::Texture2D>& GunHud::CrossHairTexture() {
    static const std::shared_ptr<Engine::Texture2D> texture = [] {
        const int size = static_cast<int>(MarkSize);
        auto made = std::make_shared<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
        const glm::vec4 edge{0.0f, 0.0f, 0.0f, 0.75f};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                made->SetPixel(x, y, OnArm(x, y, 0) ? glm::vec4(1.0f) : OnArm(x, y, 1) ? edge : glm::vec4(0.0f));
        made->Apply();
        return made;
    }();
    return texture;
}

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
    Engine::ImmediateGui::DrawTexture({centreX - MarkSize * 0.5f, centreY - MarkSize * 0.5f, MarkSize, MarkSize},
                                      CrossHairTexture());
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
