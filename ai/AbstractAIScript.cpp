/*
 * Caches the transform that carries the character's components; a later change of parent goes
 * unnoticed while the cached reference holds.
 */
#include "ai/AbstractAIScript.h"

#include "platform/core/Transform.h"

namespace App::AI {

Engine::Transform& AbstractAIScript::ComponentsRoot() const {
    if (!baseInitialized || !componentsRoot) {
        baseInitialized = true;
        Engine::Transform* parent = Transform().Parent();
        componentsRoot = parent ? parent : &Transform();
    }
    return *componentsRoot;
}

}  // namespace App::AI
