#pragma once

#include <string>
#include <typeindex>

#include "foundation/helpers/TypeNames.h"
#include "platform/core/World.h"

namespace App {

// A service type known at run time: its identity, its full name for logs, and the scene search for the
// first active component of that type (a component class or an interface that components implement).
class ServiceType {
public:
    template <class T>
    static ServiceType Of() {
        return ServiceType(typeid(T), []() -> Engine::Component* {
            T* found = Engine::FindObjectOfType<T>();
            if constexpr (std::is_base_of_v<Engine::Component, T>)
                return found;
            else
                return dynamic_cast<Engine::Component*>(found);
        });
    }

    std::type_index Id() const { return id; }
    std::string FullName() const { return TypeNames::Full(*info); }
    Engine::Component* FindInScene() const { return find(); }

private:
    using Finder = Engine::Component* (*)();
    ServiceType(const std::type_info& info, Finder find) : id(info), info(&info), find(find) {}

    std::type_index id;
    const std::type_info* info;
    Finder find;
};

}  // namespace App
