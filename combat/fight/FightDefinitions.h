#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace App::Combat {

enum class FightHitHeight { High = 0, Mid = 1 };
enum class FightHitPower { Weak = 0, Medium = 1, Stagger = 2 };

// One animation state of a move inside the fight state machine.
struct AnimationDefinition {
    // Full-path hash of "Base Layer.AdvancedFightMachine." + name; 0 until first used, then kept in the
    // shared record.
    int hash = 0;
    std::string name;
    float maxRemainExitTime = 0.0f;
    bool preventYRotation = false;
    bool kinematic = false;
    bool useCustomTransition = false;
    float customTransitionDuration = 0.25f;

    int Hash();
};

struct FightHitDefinition {
    float damage = 0.0f;
    FightHitHeight height = FightHitHeight::High;
    FightHitPower power = FightHitPower::Weak;
    float yAngleOffset = 0.0f;
};

// Directions in the frame of the simulator's camera anchor, added to the anchor's position.
struct CapsuleDefinition {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float radius = 1.0f;
};

// An attacker's move or a victim's reaction: its animation states in play order and the hits it deals.
struct FightMovementDefinition {
    std::string tid;
    std::vector<AnimationDefinition> animations{AnimationDefinition{}};
    std::vector<FightHitDefinition> hits{FightHitDefinition{}};
    bool useCustomHit = false;
    std::string customHitTid;
    bool testSpace = false;
    CapsuleDefinition testSpaceCapsule;
    float ragdollTime = 0.0f;
    bool alwaysRagdollize = false;
    bool useCustomRagdollSpeed = false;
    glm::vec3 ragdollSpeed{0.0f};
};

}  // namespace App::Combat
