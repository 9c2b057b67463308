#pragma once

namespace App::Content {

// The screens of play: the shared HUD registry over the on-screen controls it can name, the screen switcher
// with the game screen and the pause screen, and the pauser. The game starts on the game screen.
//
// Escape has one owner per control mode, since two handlers in one frame would pause and resume at once. In
// keyboard mode the desktop keys own it (and the pause key); they hide the on-screen controls except the
// movement stick (the player's movement is read from it in every control mode), and the pause screen's
// Resume button resumes through them, so that they know the pause has ended. With the on-screen controls
// (touch mode) an on-screen pause button pauses on a click, on Escape (the phones' back key) and when the
// application goes to the background, and the Resume button resumes on a click and on Escape.
// Built after the on-screen controls; in keyboard mode without them it logs an error and hides nothing.
void BuildGameFlow();

}  // namespace App::Content
