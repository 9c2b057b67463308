/*
 * Switches between a whole container and its wreck, and restores the whole one at the pose it had
 * on creation. OnDestroyDumpster starts the wreck phase and its timer; Update ends it, and also
 * retrieves containers lying loose, but only while a player is found more than 50 metres away.
 */
#include "vehicles/garbage/DumpsterController.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageSettings.h"

namespace App::Vehicles::Garbage {

void DumpsterController::OnCreate() {
    if (FreshDumpster) {
        storedPosition = FreshDumpster->Transform().Position();
        storedRotation = FreshDumpster->Transform().Rotation();
        freshContainer = FreshDumpster->GetComponent<ContainerParameters>();
    }
    if (Wreck) wreckBody = Wreck->GetComponent<Engine::Rigidbody>();
    // Has to follow the pose capture above, or the container would be moved to the zero pose.
    OnReviveDumpster(true);
}

void DumpsterController::OnDestroyDumpster() {
    // With no wreck to show, the container is left visible as it is.
    if (!Wreck) return;
    if (FreshDumpster) {
        // The wreck is placed before it is activated, so it first appears where the container
        // stood.
        Wreck->Transform().SetPositionAndRotation(FreshDumpster->Transform().Position(),
                                                  FreshDumpster->Transform().Rotation());
        if (FreshDumpster->ActiveSelf()) FreshDumpster->SetActive(false);
    }
    if (!Wreck->ActiveSelf()) Wreck->SetActive(true);
    if (wreckBody)
        wreckBody->AddExplosionForce(GarbageSettings::ExplosionForce, Transform().Position(),
                                     GarbageSettings::ExplosionRadius);
    wreckTimer.Run(GarbageSettings::TimeToDestroyWrack);
}

void DumpsterController::OnReviveDumpster(bool useDefaultPosition) {
    if (FreshDumpster) {
        FreshDumpster->SetActive(true);
        if (useDefaultPosition) FreshDumpster->Transform().SetPositionAndRotation(storedPosition, storedRotation);
    }
    if (Wreck) Wreck->SetActive(false);
}

void DumpsterController::Update() {
    Health* found = Player();
    if (!found) return;
    const bool farAway = glm::distance(found->Transform().Position(), Transform().Position()) > GarbageSettings::ClearDistance;
    if (!farAway) return;
    // Both conditions must hold: with the player 60 metres away after 30 seconds the wreck stays
    // until 45.
    if (Wreck && Wreck->ActiveSelf() && wreckTimer.Done()) {
        wreckTimer.Stop();
        OnReviveDumpster(true);
    }
    if (freshContainer && freshContainer->PhysicActivated()) {
        OnReviveDumpster(true);
        // Clears the flag tested above, so the return runs once for each fall.
        freshContainer->DeactivatePhysic();
    }
}

Health* DumpsterController::Player() {
    // The search by tag is repeated on later frames until a player with health turns up.
    if (!player)
        if (Engine::GameObject* found = Engine::FindWithTag(Tags::Player)) player = found->GetComponent<Health>();
    return player.Get();
}

}  // namespace App::Vehicles::Garbage
