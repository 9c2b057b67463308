#pragma once

namespace App::Content {

// The first scene: the loader with its captioned bar, the consent gate (a card with a title, what the game asks
// and a prominent Accept button that takes input while the kit is shut off), the start of the video-ad network and the music object with the ad manager, kept across
// loads.
void BuildLoadingScreen();

}  // namespace App::Content
