/*
 * Routes requests for humans to one of three pools by kind, and returns a human by asking the
 * pools which of them owns him. The reservation is a single flag and kind that only the
 * availability checks consult: Pop neither heeds nor clears it, so a caller that must respect it
 * asks first.
 */
#include "ai/EnemyPooler.h"

#include "platform/core/Debug.h"

namespace App::AI {

HumanPooler* EnemyPooler::GetPooler(EnemyType type) const {
    switch (type) {
        case EnemyType::Civil: return civilPooler.Get();
        case EnemyType::Police: return policePooler.Get();
        case EnemyType::Rescuer: return rescuerPooler.Get();
    }
    Engine::Debug::LogError("Not Supported EnemyType {0}", static_cast<int>(type));
    return nullptr;
}

Resetor* EnemyPooler::Pop(EnemyType type) {
    HumanPooler* pooler = GetPooler(type);
    if (!pooler) return nullptr;
    Resetor* human = pooler->Pop();
    // HumanPooler::Pop has already reset him, so ResetStates runs twice here and has to tolerate
    // that.
    if (human) human->ResetStates();
    return human;
}

void EnemyPooler::Push(Resetor* resetor) {
    if (!Engine::IsAlive(resetor)) {
        Engine::Debug::LogError("EnemyPooler '{0}' was given no human to take back.", GameObject().Name());
        return;
    }
    // Only a pool that owns the human takes it back: a stranger parked among the civilians would be handed
    // out as one of them, and the pool it came from would never see it again.
    HumanPooler* owner = nullptr;
    for (HumanPooler* pooler : {policePooler.Get(), rescuerPooler.Get(), civilPooler.Get()})
        if (pooler && pooler->OwningItem(resetor)) {
            owner = pooler;
            break;
        }
    if (!owner) {
        Engine::Debug::LogError("EnemyPooler '{0}' refuses '{1}': no pool of it owns that human.", GameObject().Name(),
                                resetor->GameObject().Name());
        return;
    }
    owner->Push(resetor);
}

bool EnemyPooler::HasAvailableItem(bool includeReserved, EnemyType type, const HumanPooler* pooler) const {
    if (!pooler) return false;
    const int count = pooler->Count();
    // With Police reserved and includeReserved false, one officer left gives false and two give
    // true, while a single civilian still gives true.
    if (count != 1) return count > 1;
    return includeReserved || !reserved || reservedType != type;
}

bool EnemyPooler::HasCiviles(bool includeReserved) const {
    return HasAvailableItem(includeReserved, EnemyType::Civil, civilPooler.Get());
}

bool EnemyPooler::HasPolices(bool includeReserved) const {
    return HasAvailableItem(includeReserved, EnemyType::Police, policePooler.Get());
}

bool EnemyPooler::HasRescuers(bool includeReserved) const {
    return HasAvailableItem(includeReserved, EnemyType::Rescuer, rescuerPooler.Get());
}

void EnemyPooler::ReserveItem(EnemyType type) {
    // There is one slot: reserving Police and then Rescuer holds back only the last rescuer.
    reservedType = type;
    reserved = true;
}

}  // namespace App::AI
