#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class Template;
}

namespace App::Content {

// Where the vehicle catalogue hands out the enemy war vehicles ("tanksAI" and "mechsAI" of the vehicle settings).
inline constexpr std::string_view TankAIPath = "Vehicles/TankAI";
inline constexpr std::string_view MechAIPath = "Vehicles/MechAI";
inline constexpr std::string_view JetpackMechAIPath = "Vehicles/JetpackMechAI";

// The enemy tank sent at full wanted level: the player's battle tank on the "Enemy" side with the AI body on it
// (an eye point on the turret, a navigation agent that drives it, its cannon and minigun as weapon controllers
// that hurt the player). It ends in the tank's wreck when its health runs out. Made once and kept.
const std::shared_ptr<Engine::Template>& EnemyTankTemplate();
// The enemy mechs: the player's mech on the "Enemy" side with the AI body (eye point, navigation agent, its two
// guns); the walking one arrives on the mesh, the jetpack one falls from the sky with its flames burning until it
// lands. Made once and kept.
const std::shared_ptr<Engine::Template>& EnemyMechTemplate();
const std::shared_ptr<Engine::Template>& EnemyJetpackMechTemplate();

// Puts the three under their catalogue paths, so that the war-vehicle spawners load them by path.
void RegisterEnemyWarVehicleTemplates();

}  // namespace App::Content
