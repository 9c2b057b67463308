#include "ai/modules/FleeAIModule.h"

#include <glm/glm.hpp>

#include "ai/NavmeshWalker.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshAreas.h"

namespace App::AI {

void FleeAIModule::OnCreate() {
    walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this);
    agent = CustomKestruneExtensions::GetComponentSafe<Engine::NavMeshAgent>(ComponentsRoot().GameObject());
    if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::Player)) player = &found->Transform();
    audio = GetComponent<Engine::AudioSource>();
    if (!clip.empty()) clipNum = Engine::Random::Range(0, static_cast<int>(clip.size()));
}

void FleeAIModule::OnEnable() {
    if (walker) walker->Flee(this, player.Get(), 0.0f);
}

void FleeAIModule::FixedUpdate() {
    if (!walker || !walker->ChaserTransform()) return;
    if (glm::length(walker->GetLastVelocity()) >= StuckSpeed) {
        stuckTimer.Stop();
        return;
    }
    if (!stuckTimer.Running()) {
        stuckTimer.Run(StuckDuration);
        // The start of the flight is slower than running speed too, so the NPC screams as it sets off.
        if (!scream && audio && !audio->IsPlaying() && clipNum < static_cast<int>(clip.size())) {
            audio->PlayOneShot(clip[clipNum]);
            scream = true;
        }
    }
    if (!stuckTimer.Done()) return;
    stuckTimer.Stop();
    if (AgentOnMesh() && !areaFreed) {
        areaCostBefore = agent->GetAreaCost(Engine::NavMeshAreas::Avoided);
        agent->SetAreaCost(Engine::NavMeshAreas::Avoided, FreeAreaCost);
        areaFreed = true;
    }
    scream = false;
    RunAtRandom();
}

void FleeAIModule::Update() {
    if (!walker || !agent || walker->ChaserTransform() == player.Get()) return;
    if (glm::length(agent->DesiredVelocity()) < ArrivedSpeed) RunAtRandom();
}

// The freed area is given back whatever the agent's state: an NPC switched off in a ragdoll, with its agent
// disabled, would otherwise keep running through the avoided area in every later life from the pool.
void FleeAIModule::OnDisable() {
    if (walker) walker->Stop();
    if (areaFreed && agent) agent->SetAreaCost(Engine::NavMeshAreas::Avoided, areaCostBefore);
    areaFreed = false;
    scream = false;
}

bool FleeAIModule::AgentOnMesh() const { return agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh(); }

void FleeAIModule::RunAtRandom() { walker->GoRandom(this, NavmeshWalkerSpeed::RunFast); }

}  // namespace App::AI
