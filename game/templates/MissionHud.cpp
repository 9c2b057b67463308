/*
 * Lays out the job texts under one scaled parent, then creates the minimap and the mission service
 * as objects of their own. The parent carries the pixel scale, so the labels under it are placed
 * and sized in pixels.
 */
#include "game/templates/MissionHud.h"

#include "game/templates/Widgets.h"
#include "gui/SharedGui.h"
#include "gui/minimap/MiniMap.h"
#include "gui/missions/MissionLabel.h"
#include "gui/missions/MissionManager.h"
#include "gui/missions/MissionTimeLabel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/kit/KitLabel.h"

namespace App::Content {

namespace {

// The kit's camera shows two units of height; the texts are laid out in pixels of a 720-pixel-high window.
constexpr float PixelUnit = 2.0f / 720.0f;
// In the camera's units, not pixels: 0.78 / (2 / 720) is about 281 pixels above the origin.
constexpr float TopOfScreen = 0.78f;

Engine::KitLabel* MakeHudText(Engine::GameObject& item, const char* name, float below, int fontSize) {
    Engine::KitLabel* text = Engine::KitLabel::AddChild(item, name);
    text->Transform().SetLocalPosition({0.0f, -below, 0.0f});
    text->SetSize(900.0f, static_cast<float>(fontSize) + 8.0f);
    text->SetFontSize(fontSize);
    text->SetColor(Widgets::ScreenColours::Text);
    text->SetEffect(Engine::KitLabelEffect::Outline8);
    return text;
}

}  // namespace

void BuildMissionHud(GUI::SharedGui& shared) {
    Engine::GameObject* item = Engine::GameObject::Create("MissionText");
    item->Transform().SetPosition({0.0f, TopOfScreen, 0.0f});
    item->Transform().SetLocalScale({PixelUnit, PixelUnit, 1.0f});
    MakeHudText(*item, "MissionLabel", 0.0f, 26)->GameObject().AddComponent<GUI::MissionLabel>();
    // Hidden until a job sets a time.
    Engine::GameObject& countdown = MakeHudText(*item, "MissionTimeLabel", 40.0f, 30)->GameObject();
    // Off before its component is added, so that the component's creation waits until the
    // countdown is first shown.
    countdown.SetActive(false);
    countdown.AddComponent<GUI::MissionTimeLabel>();
    shared.missionText = item;

    Engine::GameObject::Create("MiniMap")->AddComponent<GUI::MiniMap>();
    Engine::GameObject::Create("MissionManager")->AddComponent<GUI::MissionManager>();
}

}  // namespace App::Content
