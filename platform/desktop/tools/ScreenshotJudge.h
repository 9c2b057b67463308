#pragma once

#include <string>

namespace Engine {
class Texture2D;
}

// Whether a screenshot of the game shows a scene: a sky colour over the top band, a different ground colour
// over the bottom band, and something of neither colour near the centre (the player). Empty when it does,
// otherwise the reason; `report` receives the colours found.
std::string JudgeScreenshot(const Engine::Texture2D& image, std::string* report = nullptr);
