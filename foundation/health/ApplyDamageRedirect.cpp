/*
 * Passes damage sent to this object on to a target object by message, and finds the target's
 * health for callers that want it directly.
 */
#include "foundation/health/ApplyDamageRedirect.h"

#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"

namespace App {

ApplyDamageRedirect::ApplyDamageRedirect() { Methods().Add("ApplyDamage", &ApplyDamageRedirect::ApplyDamage); }

void ApplyDamageRedirect::SetTargetGO(Engine::GameObject* target) {
    targetGO = target;
    // The kept health belonged to the former target; clearing it makes GetHealth look again.
    health = nullptr;
}

Health* ApplyDamageRedirect::GetHealth() {
    if (!health && targetGO) health = CustomKestruneExtensions::GetComponentSafe<Health>(*targetGO);
    return health.Get();
}

void ApplyDamageRedirect::ApplyDamage(float damage) {
    if (targetGO) targetGO->SendMessage("ApplyDamage", damage);
}

}  // namespace App
