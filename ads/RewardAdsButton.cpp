/*
 * Connects the button on the same object to OnClick from Start until OnDestroy, and reads Yes at
 * each click to choose between the ad manager and the prompt.
 */
#include "ads/RewardAdsButton.h"

#include "ads/Reklamaa.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace App {

void RewardAdsButton::Start() {
    // The offer needs the ad manager; the registry logs when there is none.
    ads = ServiceLocator::Get<Reklamaa>();
    if (auto* button = CustomKestruneExtensions::GetComponentSafe<Engine::Button>(*this))
        button->OnClick.Add(this, [this] { OnClick(); });
}

void RewardAdsButton::OnDestroy() {
    // The handler captures this, so it has to go with the component; the owner is the one Start
    // added it under.
    if (auto* button = GetComponent<Engine::Button>()) button->OnClick.RemoveOwner(this);
}

void RewardAdsButton::OnClick() {
    if (Yes) {
        if (Reklamaa* manager = ads.Get()) manager->reward();
    } else if (prompt) {
        prompt->SetActive(false);
    }
}

}  // namespace App
