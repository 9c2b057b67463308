#pragma once

namespace App::Content {

// The menu: a view over the city (its look only: no traffic, no services), the screen switcher showing the
// main menu screen with the game's title, its Play button, which starts the game scene through the scene
// loader, and its Characters button, which opens the character selector; and a cover that hides itself 2 s
// after the menu has loaded. The characters to choose from stand below the view, one shown at a time; the
// selector looks at them through the camera rig's clothes shop view. The save tree is here for the loader,
// which reads the device's memory from the options, and for the choice of character.
void BuildMenu();

}  // namespace App::Content
