/*
 * Polls the object's health every frame and sets off its explosion at zero. Without either
 * component, Update does nothing.
 */
#include "combat/guns/Destroyer.h"

#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "player/IExplosion.h"

namespace App::Combat {

void Destroyer::Start() {
    health = GetComponent<Health>();
    explosion = GetComponent<Player::IExplosion>();
}

void Destroyer::Update() {
    if (health && explosion && health->GetCurrentHealthNumeric() == 0.0f) explosion->Explode();
}

}  // namespace App::Combat
