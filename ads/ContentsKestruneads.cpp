/*
 * Initializes the video-ad network and then passes it the player's answer as GDPR metadata. Start
 * subscribes to the gate, whose answer lands in accepted, and the routine polls that field until
 * it is filled or the time runs out. On either path the object deactivates itself at the end.
 */
#include "ads/ContentsKestruneads.h"

#include "foundation/levels/Loading.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace App {

void ContentsKestruneads::Start() {
    if (auto* gate = Engine::FindObjectOfType<Loading>(); gate && gate->GateUp())
        gate->ConsentAnswered.Add(this, [this](bool answer) { accepted = answer; });
    StartRoutine(StartNetwork());
}

Engine::Routine ContentsKestruneads::StartNetwork() {
    Engine::IVideoAdNetwork& network = Engine::AdNetworks::Current().VideoNetwork();
    network.Initialize(gameId, false);
    if (Engine::World::Current().Store().GetInt(Loading::ConsentKey) == 1) {
        GameObject().SetActive(false);
        co_return;
    }
    const float giveUpAt = Engine::Time::GameTime() + ConsentSeconds;
    // Tests whether an answer is there, not what it says: a refusal ends the wait too and is sent
    // as "false".
    co_await Engine::WaitUntil([this, giveUpAt] { return accepted || Engine::Time::GameTime() >= giveUpAt; });
    gdprMetaData.Set("consent", accepted.value_or(false) ? "true" : "false");
    network.SetMetaData(gdprMetaData);
    GameObject().SetActive(false);
}

}  // namespace App
