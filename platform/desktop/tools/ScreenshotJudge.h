#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class Texture2D;
}

// Whether a screenshot of the game shows a scene with its player: a sky colour over the top band, a different
// ground colour over the bottom band, and near the centre a figure (the player, found by the hue at the
// centre) whose limbs stand apart (its silhouette fills well under its convex hull, unlike a single blob)
// with a shadow on the ground at its feet (ground pixels there darker than the ground elsewhere). Empty when
// it does, otherwise the reason; `report` receives what was measured.
// A walking player's view may be filled by what it walks past (trees over the sky): `openView` false drops the
// demand that sky and ground each hold most of their band, and keeps the rest.
std::string JudgeScreenshot(const Engine::Texture2D& image, std::string* report = nullptr, bool openView = true);

// Whether a screenshot shows the player holding a gun, with the crosshair: a white cross centred on the image
// centre, and the figure of the player (found as above) with patches of the gun's colour (any shade of it)
// within an arm's reach, each no larger than a quarter of the figure. Empty when it does, otherwise the reason; `report` receives what was measured.
std::string JudgeHeldGunScreenshot(const Engine::Texture2D& image, glm::vec3 gunColour, std::string* report = nullptr);

// Whether a screenshot shows the view from behind a driven car: a sky colour over the top band, a different
// ground colour over the bottom band, and near the centre a figure (found as above) that is the car seen from
// its follow camera: large, and far wider than a player standing on foot. Empty when it does, otherwise the
// reason; `report` receives what was measured.
std::string JudgeDrivingScreenshot(const Engine::Texture2D& image, std::string* report = nullptr);

// Whether a screenshot shows traffic on the road ahead: a sky colour over the top band, a different ground colour
// over the bottom band, and in the middle of the view, below the horizon, at least two separate patches of the
// cars' body colours (any shade of them), each the size of a car some way off. The left and right fifths are left
// out, where the cars parked at the kerbs beside the viewer stand. Empty when it does, otherwise the reason;
// `report` receives what was measured.
std::string JudgeTrafficScreenshot(const Engine::Texture2D& image, const std::vector<glm::vec3>& carColours,
                                   std::string* report = nullptr);

// Whether a screenshot shows people about: a sky colour over the top band, a different ground colour over the
// bottom band, and below the horizon at least one patch of the people's clothing colours (any shade, neither
// the sky's nor the ground's hue) the size of a person some way off, standing taller than wide, clear of the
// frame's sides and of the player at the centre. Empty when it does, otherwise the reason; `report` receives
// what was measured.
std::string JudgePedestrianScreenshot(const Engine::Texture2D& image, const std::vector<glm::vec3>& peopleColours,
                                      std::string* report = nullptr);
