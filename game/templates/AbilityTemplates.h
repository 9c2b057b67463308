#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// The player's frost powers on its ability manager: the ice trail and the spikes switch themselves on, the
// AbilityPrimary button fires one of the frost bomb, the ice arrows and the frozen mine at the aim point.
// Gives the character an energy pool when it has none, since the powers are paid from it.
void FitPlayerAbilities(Engine::GameObject& root);

// The powers other owners instantiate under their character: the player's magic storm and hammer shock wave,
// the mech's landing shock wave and absorbing shield.
const std::shared_ptr<Engine::Template>& LightningStormTemplate();
const std::shared_ptr<Engine::Template>& ShockWaveTemplate();
const std::shared_ptr<Engine::Template>& AbsorbShieldTemplate();

// The ice block a frozen enemy stands in, shared by the frozen mine and the beam gun's frost so that both draw on
// one pool.
const std::shared_ptr<Engine::Template>& IceCrystalTemplate();

}  // namespace App::Content
