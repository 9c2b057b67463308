/*
 * Hides one look and shows the other, skipping whichever object is unset.
 */
#include "player/PlayerExplosion.h"

#include "platform/core/GameObject.h"

namespace App::Player {

void PlayerExplosion::Explode() {
    if (notBurnedGO) notBurnedGO->SetActive(false);
    if (burnedGO) burnedGO->SetActive(true);
}

}  // namespace App::Player
