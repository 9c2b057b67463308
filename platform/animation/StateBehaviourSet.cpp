/*
 * Creates one animator's behaviour instances by walking the states of its controller and asking
 * StateBehaviourRegistry for each type they name. Each instance is stored with its layer and state
 * index, which ForState matches.
 */
#include "platform/animation/StateBehaviourSet.h"

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/core/Debug.h"

namespace Engine {

StateBehaviourSet::StateBehaviourSet(const StateBehaviourSet& other) { Build(other.controller); }

void StateBehaviourSet::Build(std::shared_ptr<const AnimatorController> source) {
    controller = std::move(source);
    // Destroys the old instances, so pointers obtained earlier from Find or FindAll dangle after
    // this.
    entries.clear();
    if (!controller) return;
    const auto& layers = controller->Layers();
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        for (int s = 0; s < static_cast<int>(layers[l].states.size()); ++s) {
            for (const auto& spec : layers[l].states[s].behaviours) {
                auto behaviour = StateBehaviourRegistry::Create(spec.type);
                if (!behaviour) {
                    Debug::LogError("Animator: state behaviour type '{0}' on state '{1}' of controller '{2}' is not registered",
                                    spec.type, layers[l].states[s].fullPath, controller->Name());
                    // An unknown type is skipped and the rest are still built.
                    continue;
                }
                behaviour->Configure(*spec.fields);
                // Entries follow layer, state and data order, and Find returns the first match in
                // that order.
                entries.push_back({l, s, std::move(behaviour)});
            }
        }
    }
}

}  // namespace Engine
