/*
 * Hides the hint object at once when the stored count has reached its limit, and otherwise leaves
 * it up for one timed, counted showing.
 */
#include "special_vehicles/tank/FindTank.h"

#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"

namespace App::Vehicles::Tank {

void FindTank::OnCreate() {
    if (Engine::Store().GetInt(StoreKey) >= TimesShown) {
        GameObject().SetActive(false);
        return;
    }
    StartRoutine(HideLater());
}

Engine::Routine FindTank::HideLater() {
    co_await Engine::WaitForSeconds(ShowTime);
    Engine::KeyValueStore& store = Engine::Store();
    // The count is read again here, so the increase builds on what the store holds now.
    store.SetInt(StoreKey, store.GetInt(StoreKey) + 1);
    GameObject().SetActive(false);
}

}  // namespace App::Vehicles::Tank
