/*
 * Builds the death and arrest screens from one table, so both share a layout and differ only in
 * name, panel type and texts. A further screen of this kind needs just another row.
 */
#include "game/templates/RespawnScreens.h"

#include "game/templates/ScreenTexts.h"
#include "game/templates/Widgets.h"
#include "gui/BasicPanel.h"
#include "gui/PanelType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::Content {

namespace {

using namespace Widgets;

constexpr int DeadTitle = 8700;
constexpr int DeadLine = 8701;
constexpr int BustedTitle = 8702;
constexpr int BustedLine = 8703;

struct RespawnScreen {
    const char* name;
    GUI::PanelType type;
    const char* title;
    int titleId;
    const char* line;
    int lineId;
};

constexpr RespawnScreen Screens[] = {
    {"DeadPanel", GUI::PanelType::Dead, "You died", DeadTitle, "You wake up at the hospital", DeadLine},
    {"BustedPanel", GUI::PanelType::Busted, "Busted!", BustedTitle, "You are taken to the police station",
     BustedLine},
};

// Each text comes as a pair: the English words go on the label when it is made, and the id goes to
// Localize. Keep the two in step when editing a row.
void BuildRespawnScreen(Engine::GameObject& switcher, const RespawnScreen& plan) {
    Engine::GameObject* screen = MakeScreen(plan.name, &switcher.Transform());
    screen->SetActive(false);
    screen->AddComponent<GUI::BasicPanel>()->panelType = plan.type;
    MakePanel(screen->Transform(), "Veil", {0.0f, 0.0f}, {720.0f, 220.0f}, ScreenColours::Veil);
    ScreenTexts::Localize(*MakeCentredLabel(screen->Transform(), "Title", plan.title, 56, 30.0f), plan.titleId);
    ScreenTexts::Localize(*MakeCentredLabel(screen->Transform(), "Line", plan.line, 26, -40.0f), plan.lineId);
}

}  // namespace

void BuildRespawnScreens(Engine::GameObject& switcher) {
    for (const RespawnScreen& plan : Screens) BuildRespawnScreen(switcher, plan);
}

}  // namespace App::Content
