#pragma once

namespace App::Content {

// What the player aims with: the HUD's crosshair in the middle of the screen with the gun's marks, the
// virtual target under it and, under the main camera, the guns' scope models. Built after the camera and
// before the player, whose gun module and scope view look them up when they are made.
void BuildPlayerAim();

}  // namespace App::Content
