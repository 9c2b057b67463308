#pragma once

namespace App::Content {

// The wanted level of the game scene: the two war-vehicle spawners, the camera's interface sound source, the
// crime service with its star thresholds and alarm, and the stars at the top right of the HUD. Built after
// the screens, the camera and the player, which the crime service takes when it is created.
void BuildWantedLevel();

}  // namespace App::Content
