#pragma once

namespace App::Content {

// The first scene: the loader with its bar, the consent gate (a panel whose Accept button takes input while
// the kit is shut off), the start of the video-ad network and the music object with the ad manager, kept across
// loads.
void BuildLoadingScreen();

}  // namespace App::Content
