#pragma once

namespace App::Content {

// The menu: a view over the city (its look only: no player, no traffic, no services), the screen switcher
// showing the main menu screen with the game's title and its Play button, which starts the game scene through
// the scene loader, and a cover that hides itself 2 s after the menu has loaded. The save tree
// is here for the loader, which reads the device's memory from the options.
void BuildMenu();

}  // namespace App::Content
