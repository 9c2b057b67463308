#pragma once

namespace App::Content {

// What the player aims with: the HUD's crosshair in the middle of the screen with the gun's marks, and the
// virtual target under it. Built before the player, whose gun module looks them up when it is made.
void BuildPlayerAim();

}  // namespace App::Content
