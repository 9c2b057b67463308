#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "combat/fight/FightDefinitions.h"
#include "platform/core/Component.h"

namespace App::Combat {

class FightMovementDefinitions;

enum class BasicHitSide { Front = 0, Back = 1, Left = 2, Right = 3 };

// Scene service that picks a victim's reaction from a hit's height, power and the side it comes from.
class HitResolver : public Engine::Behaviour {
public:
    std::shared_ptr<FightMovementDefinitions> definitions;

    void OnCreate() override { Init(); }

    FightMovementDefinition* ResolveHit(const FightHitDefinition& hit, const Engine::Transform& agressor,
                                        const Engine::Transform& victim);
    FightMovementDefinition* ResolveCustomMovementDefinition(std::string_view tid);

    // The side a hit comes from: r is the yaw (0 to 360) from the victim's forward to the aggressor.
    static BasicHitSide SideOf(float r, FightHitHeight height, FightHitPower power);
    // The yaw from the victim's flat forward to the flat direction toward the aggressor, plus the hit's
    // offset, in [0, 360).
    static float HitYaw(const Engine::Transform& agressor, const Engine::Transform& victim, float yAngleOffset);

private:
    static constexpr int Heights = 3, Powers = 3, Sides = 4;
    using Grid = std::array<std::array<std::array<FightMovementDefinition*, Sides>, Powers>, Heights>;

    void Init();
    FightMovementDefinition* Cell(FightHitHeight height, FightHitPower power, BasicHitSide side) const;
    FightMovementDefinition* NearestDefined(FightHitHeight height, FightHitPower power, BasicHitSide side) const;

    Grid basicHits{};
    bool initialized = false;
};

}  // namespace App::Combat
