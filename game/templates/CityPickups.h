#pragma once

namespace App::Content {

// The scene's pick-up factories (money, heal boxes, armor), which dead characters' drops come from, and a few
// of their pick-ups lying in the park near the player's start, with the ammunition of the city's two guns and the
// flamethrower's fuel.
void BuildCityPickups();

}  // namespace App::Content
