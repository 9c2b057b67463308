#include "ads/ContentsKestruneads.h"

#include "foundation/levels/Loading.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace App {

void ContentsKestruneads::Start() { StartRoutine(StartNetwork()); }

Engine::Routine ContentsKestruneads::StartNetwork() {
    Engine::IVideoAdNetwork& network = Engine::AdNetworks::Current().VideoNetwork();
    network.Initialize(gameId, false);
    if (Engine::World::Current().Store().GetInt(Loading::ConsentKey) == 1) {
        GameObject().SetActive(false);
        co_return;
    }
    gdprMetaData.Set("consent", "true");
    network.SetMetaData(gdprMetaData);
    co_await Engine::WaitForSeconds(ConsentSeconds);
    GameObject().SetActive(false);
}

}  // namespace App
