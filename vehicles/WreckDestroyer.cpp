/*
 * Starts a countdown in Start and destroys its own object once it ends; until then a named message
 * can push the body.
 */
#include "vehicles/WreckDestroyer.h"

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace App::Vehicles {

WreckDestroyer::WreckDestroyer() { Methods().Add("AddForceVehicle", &WreckDestroyer::AddForceVehicle); }

void WreckDestroyer::Start() {
    timer.Run(Lifetime);
    // Looked up once; if no player is found, the reference stays empty and AddForceVehicle does
    // nothing.
    if (Engine::GameObject* found = Engine::FindWithTag(Tags::Player)) player = &found->Transform();
}

void WreckDestroyer::Update() {
    if (timer.Done()) Engine::Destroy(&GameObject());
}

void WreckDestroyer::AddForceVehicle(float power) {
    auto* body = GetComponent<Engine::Rigidbody>();
    if (body && player) body->AddForce(player->Forward() * power, Engine::ForceMode::Impulse);
}

}  // namespace App::Vehicles
