#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/StateBehaviour.h"

namespace Engine {

// The state behaviour types that controller data may name, registered by game code at start-up.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;

    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    // Null for a type that is not registered.
    static std::unique_ptr<StateBehaviour> Create(std::string_view typeName);
};

}  // namespace Engine
