#pragma once

namespace App::Content {

// What the characters of a scene look up when they are made, for a scene that has characters: the service that
// resolves every humanoid's hit reactions, and the aim points of the player's guns (the crosshair's place in the
// middle of the screen and the virtual target under it).
void BuildHitResolver();
void BuildAimPoints();

}  // namespace App::Content
