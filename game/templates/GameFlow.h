#pragma once

namespace App::Content {

// The screens of play and their keys: the screen switcher with the game screen and the pause screen, the
// pauser, and in keyboard mode the desktop keys, which hide the on-screen controls except the movement
// stick (the player's movement is read from it in every control mode). The game starts on the game screen.
// Built after the on-screen controls; in keyboard mode without them it logs an error and hides nothing.
void BuildGameFlow();

}  // namespace App::Content
