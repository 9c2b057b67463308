#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// What a mech carries beside its legs: nothing, the jetpack or the roller.
enum class MechTechnologyKind { None, Jetpack, Roller };

// The player's mech, graybox: a body on two legs, the cabin on top that turns toward the crosshair with two
// guns on its sides (the primary and the secondary vehicle weapon), the absorbing shield raised while it is
// switched on, the landing shock wave, the handle on its left and the hidden seat in the cabin. One template per
// technology, made once and kept.
const std::shared_ptr<Engine::Template>& MechTemplate(MechTechnologyKind technology);

// The mech driver's screen under the screen switcher: a weapon switch per gun at the top right; on touch also the
// technology button and the fly up and down buttons over the stick, and the two guns' triggers over the other
// buttons at the right edge.
void BuildMechPanel(Engine::GameObject& switcher);

}  // namespace App::Content
