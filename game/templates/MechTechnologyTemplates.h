#pragma once

namespace Engine {
class GameObject;
}

namespace App::Content {

// The mech's add-ons, added by the mech's recipe to its root once its MechSounds holder is built (they play on
// its sources; the Effects source is added when the mech has none).

// The jetpack: two jets on the mech's back, lit with their roar while it launches and flies, and the launch
// blast on the mech's Engine source. Its forces are set for the mech's mass, so the body comes first.
void AddMechJetpack(Engine::GameObject& mech);

// The roller: a wheel under each foot and the rolling loop on the mech's Roller source.
void AddMechRoller(Engine::GameObject& mech);

}  // namespace App::Content
