#pragma once

#include <memory>
#include <vector>

#include "platform/animation/StateBehaviour.h"

namespace Engine {

class AnimatorController;

// The state behaviour instances of one animator, made from its controller's data. A copy makes new
// instances: bindings that game code set on the original do not carry over to another character.
class StateBehaviourSet {
public:
    StateBehaviourSet() = default;
    StateBehaviourSet(const StateBehaviourSet& other);
    StateBehaviourSet& operator=(const StateBehaviourSet&) = delete;

    // Replaces the instances with new ones for the controller; a type that is not registered is reported.
    void Build(std::shared_ptr<const AnimatorController> controller);

    template <class T>
    T* Find() const {
        for (const auto& e : entries)
            if (auto typed = dynamic_cast<T*>(e.behaviour.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& e : entries)
            if (auto typed = dynamic_cast<T*>(e.behaviour.get())) found.push_back(typed);
        return found;
    }
    template <class F>
    void ForState(int layer, int state, F&& call) const {
        for (const auto& e : entries)
            if (e.layer == layer && e.state == state) call(*e.behaviour);
    }

private:
    struct Entry {
        int layer;
        int state;
        std::unique_ptr<StateBehaviour> behaviour;
    };
    std::shared_ptr<const AnimatorController> controller;
    std::vector<Entry> entries;
};

}  // namespace Engine
