/*
 * Picks a victim's reaction in steps: the yaw toward the aggressor gives a side, then height,
 * power and side index a grid of moves, and an empty cell falls back to a near one. Init fills the
 * grid once, from OnCreate or the first ResolveHit, whichever comes first. The grid points into
 * the hit list of the definitions, so that list must stay alive and unchanged in size. Custom
 * reactions bypass the grid and are searched by tid at each call.
 */
#include "combat/fight/HitResolver.h"

#include <cmath>

#include "combat/fight/FightMovementDefinitions.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace App::Combat {

namespace {
struct BasicHit {
    const char* tid;
    FightHitHeight height;
    FightHitPower power;
    BasicHitSide side;
};

using H = FightHitHeight;
using P = FightHitPower;
using S = BasicHitSide;
// High with Medium has no rows, and High with Stagger has only Front and Back, which is why SideOf
// treats that pair separately.
constexpr BasicHit basicHitTable[] = {
    {"HitHighFrontWeak", H::High, P::Weak, S::Front},      {"HitHighBackWeak", H::High, P::Weak, S::Back},
    {"HitHighLeftWeak", H::High, P::Weak, S::Left},        {"HitHighRightWeak", H::High, P::Weak, S::Right},
    {"HitMidFrontWeak", H::Mid, P::Weak, S::Front},        {"HitMidBackWeak", H::Mid, P::Weak, S::Back},
    {"HitMidLeftWeak", H::Mid, P::Weak, S::Left},          {"HitMidRightWeak", H::Mid, P::Weak, S::Right},
    {"HitHighFrontStagger", H::High, P::Stagger, S::Front}, {"HitHighBackStagger", H::High, P::Stagger, S::Back},
    {"HitMidFrontStagger", H::Mid, P::Stagger, S::Front},  {"HitMidBackStagger", H::Mid, P::Stagger, S::Back},
    {"HitMidLeftStagger", H::Mid, P::Stagger, S::Left},    {"HitMidRightStagger", H::Mid, P::Stagger, S::Right},
    {"HitMidFrontMedium", H::Mid, P::Medium, S::Front},    {"HitMidBackMedium", H::Mid, P::Medium, S::Back},
    {"HitMidLeftMedium", H::Mid, P::Medium, S::Left},      {"HitMidRightMedium", H::Mid, P::Medium, S::Right},
};

const char* HeightName(FightHitHeight h) { return h == H::High ? "High" : "Mid"; }
const char* PowerName(FightHitPower p) { return p == P::Weak ? "Weak" : p == P::Medium ? "Medium" : "Stagger"; }
}  // namespace

void HitResolver::Init() {
    if (initialized) return;
    // Set before the check below, so missing definitions are reported once and later calls return
    // at once.
    initialized = true;
    if (!definitions) {
        Engine::Debug::LogError("HitResolver on '{0}' has no fight definitions.", GameObject().Name());
        return;
    }
    // A tid absent from the asset is logged by Find and leaves its cell null, which NearestDefined
    // then passes over.
    for (const auto& entry : basicHitTable)
        basicHits[static_cast<int>(entry.height)][static_cast<int>(entry.power)][static_cast<int>(entry.side)] =
            FightMovementDefinitions::Find(definitions->hitDefinitions, entry.tid);
}

FightMovementDefinition* HitResolver::Cell(FightHitHeight height, FightHitPower power, BasicHitSide side) const {
    return basicHits[static_cast<int>(height)][static_cast<int>(power)][static_cast<int>(side)];
}

float HitResolver::HitYaw(const Engine::Transform& agressor, const Engine::Transform& victim, float yAngleOffset) {
    glm::vec3 from = victim.Forward();
    glm::vec3 to = agressor.Position() - victim.Position();
    from.y = 0.0f;
    to.y = 0.0f;
    // Positive yaw turns +Z toward +X; worked in double so that exact directions give exact angles.
    const double cross = static_cast<double>(from.z) * to.x - static_cast<double>(from.x) * to.z;
    const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.z) * to.z;
    // With the victim facing +Z and the aggressor one unit toward +X, cross is 1 and dot is 0,
    // which gives 90 degrees, the victim's right.
    double r = std::atan2(cross, dot) * 180.0 / 3.14159265358979323846;
    if (r < 0.0) r += 360.0;
    // The added 360 keeps the sum from going negative for offsets down to -360: a yaw of 10 with
    // an offset of -30 becomes 340.
    if (yAngleOffset != 0.0f) r = std::fmod(r + yAngleOffset + 360.0, 360.0);
    return static_cast<float>(r);
}

BasicHitSide HitResolver::SideOf(float r, FightHitHeight height, FightHitPower power) {
    // This pair is split into two halves, and exactly 90 or 270 counts as the back.
    if (height == H::High && power == P::Stagger) return (r > 270.0f || r < 90.0f) ? S::Front : S::Back;
    // Quarters are centred on the four directions. The borders fall as follows: 45 is right, 135
    // is back, and both 225 and 315 are left.
    if (r < 45.0f || r > 315.0f) return S::Front;
    if (r < 135.0f) return S::Right;
    if (r < 225.0f) return S::Back;
    return S::Left;
}

// A combination the grid has no reaction for (High with Medium power) takes the reaction of the nearest
// power at the same height and side, then of the other height, rather than running an empty move.
FightMovementDefinition* HitResolver::NearestDefined(FightHitHeight height, FightHitPower power,
                                                     BasicHitSide side) const {
    // Each row is indexed by the wanted power and lists the powers in the order to try. A High
    // Medium hit from the front finds its own cell empty and then takes HitHighFrontWeak.
    const FightHitPower closeness[3][3] = {{P::Weak, P::Medium, P::Stagger},
                                           {P::Medium, P::Weak, P::Stagger},
                                           {P::Stagger, P::Medium, P::Weak}};
    // All three powers are tried at the wanted height before the other height is considered.
    for (FightHitHeight h : {height, height == H::High ? H::Mid : H::High})
        for (FightHitPower p : closeness[static_cast<int>(power)])
            if (auto* found = Cell(h, p, side)) return found;
    return nullptr;
}

FightMovementDefinition* HitResolver::ResolveHit(const FightHitDefinition& hit, const Engine::Transform& agressor,
                                                 const Engine::Transform& victim) {
    Init();
    const BasicHitSide side = SideOf(HitYaw(agressor, victim, hit.yAngleOffset), hit.height, hit.power);
    if (auto* reaction = Cell(hit.height, hit.power, side)) return reaction;
    // This can still be null, for example when the grid was never filled, so callers must check
    // the result.
    auto* fallback = NearestDefined(hit.height, hit.power, side);
    Engine::Debug::LogWarning("No hit reaction for a {0} {1} hit; using '{2}'.", HeightName(hit.height),
                              PowerName(hit.power), fallback ? fallback->tid : std::string("nothing"));
    return fallback;
}

FightMovementDefinition* HitResolver::ResolveCustomMovementDefinition(std::string_view tid) {
    return definitions ? FightMovementDefinitions::Find(definitions->customHitDefinitions, tid) : nullptr;
}

}  // namespace App::Combat
