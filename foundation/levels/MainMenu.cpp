/*
 * Asks the quality settings for a never-sleep timeout when the component starts.
 */
#include "foundation/levels/MainMenu.h"

#include "platform/rendering/QualitySettings.h"

namespace App {

void MainMenu::Start() { Engine::QualitySettings::SetSleepTimeout(Engine::QualitySettings::NeverSleep); }

}  // namespace App
