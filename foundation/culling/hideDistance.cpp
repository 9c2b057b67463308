#include "foundation/culling/hideDistance.h"

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"

namespace App {

int hideDistance::DistanceForQuality(int quality, int current) {
    switch (quality) {
    case 0: return 30;
    case 1: return 45;
    case 2: return 70;
    case 3: return 80;
    default: return current;
    }
}

void hideDistance::OnCreate() {
    if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::Player)) player = &found->Transform();
    optimalNum = Engine::Store().GetInt(QualityKey, 0);
    maxDistance = DistanceForQuality(optimalNum, maxDistance);
    comps.clear();
    for (Engine::Behaviour* component : GetComponents<Engine::Behaviour>()) comps.emplace_back(component);
    childs.clear();
    for (Engine::Transform* child : GetComponentsInChildren<Engine::Transform>()) childs.emplace_back(child);
}

void hideDistance::OnEnable() {
    stop = false;
    nextTime = Engine::Time::GameTime() + static_cast<float>(interval);
}

void hideDistance::Update() {
    if (stop || Engine::Time::GameTime() < nextTime) return;
    Check();
    // On the grid, not from now: after a stall the missed checks follow one per frame.
    nextTime += static_cast<float>(interval);
}

void hideDistance::Check() {
    if (!Transform().Parent()) {
        stop = true;
        return;
    }
    if (!player) return;
    playerDistance = glm::distance(Transform().Position(), player->Position());
    if (playerDistance > static_cast<float>(maxDistance)) {
        if (visible) Hide();
    } else if (!visible) {
        visible = true;
        RestoreComponents();
        SetChildrenActive(true);
    }
}

void hideDistance::Hide() {
    visible = false;
    componentsEnabled.clear();
    for (const Engine::Ref<Engine::Behaviour>& component : comps)
        if (component) componentsEnabled.emplace_back(component, component->Enabled());
    for (const Engine::Ref<Engine::Behaviour>& component : comps)
        if (component && component.Get() != this) component->SetEnabled(false);
    SetChildrenActive(false);
}

void hideDistance::RestoreComponents() {
    // Never this one: it may be the component being disabled.
    for (const auto& [component, wasEnabled] : componentsEnabled)
        if (wasEnabled && component && component.Get() != this) component->SetEnabled(true);
}

bool hideDistance::SetChildrenActive(bool active) {
    for (const Engine::Ref<Engine::Transform>& child : childs) {
        if (!child) continue;
        Engine::GameObject& object = child->GameObject();
        if (object.CompareTag(Tags::Enemy) || object.CompareTag(Tags::Interaction)) continue;
        // The ragdoll starts at its first bone; it and the bones after it keep their own state.
        if (object.GetComponent<Engine::Rigidbody>()) return false;
        object.SetActive(active);
    }
    return true;
}

void hideDistance::OnDisable() {
    visible = true;
    stop = true;
    RestoreComponents();
    SetChildrenActive(true);
}

void hideDistance::ResetStats() {
    stop = true;
    visible = true;
    RestoreComponents();
    // Saved states stay when a ragdoll cut the pass short, so a later disable can still bring the
    // components back.
    if (SetChildrenActive(true)) {
        componentsEnabled.clear();
        nextTime = Engine::Time::GameTime() + static_cast<float>(interval);
    }
}

}  // namespace App
