/*
 * Polls the star count at each update: with 2, stars 0 and 1 are on and the rest off; without a
 * crime manager the count is 0.
 */
#include "gui/CrimeMeter.h"

#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "player/wanted/CrimeManager.h"

namespace App::GUI {

void CrimeMeter::OnCreate() { crimeManager = ServiceLocator::Get<Player::CrimeManager>(); }

void CrimeMeter::Update() {
    const int starCount = crimeManager ? crimeManager->StarCount() : 0;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < starCount);
}

}  // namespace App::GUI
