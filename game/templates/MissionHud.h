#pragma once

namespace App::GUI {
class SharedGui;
}

namespace App::Content {

// The job missions' side of the HUD: the shared item "MissionText" at the top of the screen with the job text
// and, below it, the countdown; the minimap's job target (the minimap itself is still to come); and the
// job-mission service that drives them and pays into the player's money. After the shared HUD and the save
// tree.
void BuildMissionHud(GUI::SharedGui& shared);

}  // namespace App::Content
