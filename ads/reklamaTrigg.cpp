/*
 * Asks for an interstitial at the first contact with the player and has the zones remove
 * themselves. OnTriggerStay sets the static flag and Update of each zone polls it, which is how
 * the untouched zones learn of the contact.
 */
#include "ads/reklamaTrigg.h"

#include "ads/Reklamaa.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"

namespace App {

bool reklamaTrigg::reklamaOn = false;

void reklamaTrigg::Start() {
    if (Engine::GameObject* music = ServiceLocator::GetGameObject(Tags::MusicPlayer, false))
        reklama = CustomKestruneExtensions::GetComponentSafe<Reklamaa>(*music);
}

void reklamaTrigg::Update() {
    if (reklamaOn) Engine::Destroy(&GameObject(), RemoveDelaySeconds);
}

void reklamaTrigg::OnTriggerStay(Engine::Collider& other) {
    if (!other.GameObject().CompareTag(Tags::Player) || reklamaOn) return;
    // The comparison is strict: a stored 1024 asks for nothing, yet the flag below is set all the
    // same.
    if (Engine::World::Current().Store().GetInt(MemoryKey) > MemoryLimit) {
        if (Reklamaa* ads = reklama.Get()) ads->Reklam();
    }
    reklamaOn = true;
}

}  // namespace App
