/*
 * Keeps a map from type name to factory, which Register fills and Create searches, calling the
 * stored factory for each request.
 */
#include "platform/animation/StateBehaviourRegistry.h"

#include <map>

namespace Engine {

namespace {

std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
    // Constructed on first use, so registering from another file's static initialiser works.
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void StateBehaviourRegistry::Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace Engine
