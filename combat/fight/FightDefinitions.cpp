/*
 * Joins the handler's state prefix and the name, and hashes the result for the animator to look
 * up.
 */
#include "combat/fight/FightDefinitions.h"

#include "combat/fight/FightMovementHandler.h"
#include "platform/animation/Animator.h"

namespace App::Combat {

int AnimationDefinition::Hash() {
    if (hash == 0) hash = Engine::Animator::StringToHash(std::string(FightMovementHandler::AnimationStatesPrefix) + name);
    return hash;
}

}  // namespace App::Combat
