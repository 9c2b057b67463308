#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "combat/fight/FightDefinitions.h"

namespace App::Combat {

// The shared fight asset: attacker moves, grab moves, the basic hit reactions and the paired reactions.
class FightMovementDefinitions {
public:
    static constexpr std::string_view DefaultPath = "Settings/FightMovementDefinitions";

    std::vector<FightMovementDefinition> definitions;
    std::vector<FightMovementDefinition> grabDefinitions;
    std::vector<FightMovementDefinition> hitDefinitions;
    std::vector<FightMovementDefinition> customHitDefinitions;

    // The first record of the list with that tid; nothing (and an error naming the tid) when absent.
    static FightMovementDefinition* Find(std::vector<FightMovementDefinition>& list, std::string_view tid);

    // Read from a JSON asset; problems are logged with the path and the field. Moves without animations
    // are refused with an error, since nothing could be played for them.
    static std::shared_ptr<FightMovementDefinitions> Load(std::string_view path = DefaultPath);
};

}  // namespace App::Combat
