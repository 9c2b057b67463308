#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// The player's tanks, graybox: a hull on two tracks of six road wheels (and a front idler) each, a turret that
// follows the player's aim with its cannon, a camera anchor on a pivot, the triggers that crush the cars it drives
// into, engine fires and the burned wreck it leaves. Both fire rockets with the rockets button; the battle tank
// fires its minigun with the minigun button, the acid tank its sweeping acid spray. Made once and kept.
const std::shared_ptr<Engine::Template>& TankTemplate();
const std::shared_ptr<Engine::Template>& AcidTankTemplate();
// What a tank leaves when it explodes: a burned hull whose turret is blown off, gone after 45 s.
const std::shared_ptr<Engine::Template>& TankWreckTemplate();

// The tank driver's screen under the screen switcher; on touch it carries the minigun's and the rockets' triggers
// ("TankMinigun", "TankRockets"), each shown only for a tank that has the weapon.
void BuildTankPanel(Engine::GameObject& switcher);

// A line at the top of the screen that asks the player to find a tank, shown the first two times the game scene
// starts.
void BuildFindTankHint();

}  // namespace App::Content
