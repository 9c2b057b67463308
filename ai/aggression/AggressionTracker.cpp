#include "ai/aggression/AggressionTracker.h"

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/wanted/CrimeAuthor.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/BikeDriver.h"
#include "vehicles/CarDriver.h"

namespace App::AI {

using Player::CrimeAuthor;
using Player::CrimeType;

void AggressionTracker::OnCreate() {
    const Engine::GameObject& root = ComponentsRoot().GameObject();
    health = CustomKestruneExtensions::GetComponentSafe<Health>(root);
    drivers[0] = CustomKestruneExtensions::GetComponentSafe<SpecialVehicles::BikeDriver>(root);
    drivers[1] = CustomKestruneExtensions::GetComponentSafe<Vehicles::CarDriver>(root);
    drivers[2] = CustomKestruneExtensions::GetComponentSafe<SpecialVehicles::BicycleDriver>(root);
    if (health) {
        health->OnDamage.Add(this, [this](float, int type, Engine::GameObject* agressor) { OnDamage(type, agressor); });
        health->OnDie.Add(this, [this] { OnDie(); });
    }
    for (const Engine::Ref<Vehicles::AbstractVehicleDriver>& driver : drivers)
        if (driver) driver->OnKickedOutOffVehicle.Add(this, [this, d = driver] { if (d) OnKickedOut(*d); });
    ServiceLocator::SubscibeMessage(MessageID::Player::Respawned, this,
                                    MessageCallback(*this, &AggressionTracker::OnPlayerRespawned));
}

void AggressionTracker::OnDestroy() {
    if (health) {
        health->OnDamage.RemoveOwner(this);
        health->OnDie.RemoveOwner(this);
    }
    for (const Engine::Ref<Vehicles::AbstractVehicleDriver>& driver : drivers)
        if (driver) driver->OnKickedOutOffVehicle.RemoveOwner(this);
    ServiceLocator::UnsubscribeMessage(MessageID::Player::Respawned, this,
                                       MessageCallback(*this, &AggressionTracker::OnPlayerRespawned));
}

void AggressionTracker::ResetStates() {
    lastAgressionTime = lastShotTime = lastPunchTime = lastVehicleHitTime = lastKickedOutOffVehicleTime = Never;
    lastDamageByPlayer = false;
}

bool AggressionTracker::Recently(float time, float interval) {
    return time != Never && Engine::Time::GameTime() - interval < time;
}

// The memory takes every blow, whoever dealt it; the crime only the player's. The laser beam names no
// aggressor, and only the player fires one at NPCs, so an unnamed laser hit is his.
void AggressionTracker::OnDamage(int damageType, Engine::GameObject* agressor) {
    const float now = Engine::Time::GameTime();
    const bool byPlayer = CrimeAuthor::IsPlayer(agressor);
    lastDamageByPlayer = byPlayer;
    switch (damageType) {
    case DamageTypes::Punch:
        lastAgressionTime = lastPunchTime = now;
        if (byPlayer) Report(CrimeType::PunchPerson);
        break;
    case DamageTypes::Shot:
    case DamageTypes::Laser:
        lastAgressionTime = lastShotTime = now;
        lastDamageByPlayer = byPlayer || (damageType == DamageTypes::Laser && !agressor);
        if (lastDamageByPlayer) Report(CrimeType::ShotPerson);
        break;
    case DamageTypes::HitByVehicle:
        lastDamageByPlayer = CrimeAuthor::IsPlayerDrivenVehicle(agressor);
        if (!lastDamageByPlayer) break;
        lastAgressionTime = lastVehicleHitTime = now;
        Report(CrimeType::HitPersonByVehicle);
        break;
    case DamageTypes::Burn:
    case DamageTypes::Acid:
        if (CustomKestruneExtensions::CompareTagSafe(agressor, Tags::Player)) lastAgressionTime = now;
        break;
    case DamageTypes::GlideCrash: lastAgressionTime = now; break;
    case DamageTypes::Bite:
        if (CustomKestruneExtensions::CompareTagSafe(agressor, Tags::Dog)) lastAgressionTime = now;
        break;
    default: break;
    }
}

void AggressionTracker::OnDie() {
    if (lastDamageByPlayer) Report(Ganster ? CrimeType::KillPersonGanster : CrimeType::KillPerson);
}

// Thrown out by a crash, a rope or somebody else's hands, the NPC remembers it; taking its vehicle is the
// player's crime only when it is he who gets in.
void AggressionTracker::OnKickedOut(const Vehicles::AbstractVehicleDriver& driver) {
    lastAgressionTime = lastKickedOutOffVehicleTime = Engine::Time::GameTime();
    if (CrimeAuthor::IsTakenByPlayer(driver.Vehicle())) Report(CrimeType::StealVehicle);
}

void AggressionTracker::OnPlayerRespawned(const std::any&, const std::any&) { ResetStates(); }

// Looked up at the first crime, not at creation: the city's people are made before its wanted level, and a
// lookup that misses is remembered for the whole scene.
void AggressionTracker::Report(CrimeType crime) {
    if (!crimeManagerLookedUp) {
        crimeManager = ServiceLocator::Get<Player::CrimeManager>();
        crimeManagerLookedUp = true;
    }
    if (crimeManager) crimeManager->MarkCrime(crime);
}

}  // namespace App::AI
