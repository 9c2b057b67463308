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
    if (human) human->ResetStates();
    return human;
}

void EnemyPooler::Push(Resetor* resetor) {
    if (!Engine::IsAlive(resetor)) {
        Engine::Debug::LogError("EnemyPooler '{0}' was given no human to take back.", GameObject().Name());
        return;
    }
    HumanPooler* owner = civilPooler.Get();
    if (policePooler && policePooler->OwningItem(resetor))
        owner = policePooler.Get();
    else if (rescuerPooler && rescuerPooler->OwningItem(resetor))
        owner = rescuerPooler.Get();
    if (!owner) {
        Engine::Debug::LogError("EnemyPooler '{0}' has no civilian pool to take '{1}' back.", GameObject().Name(),
                                resetor->GameObject().Name());
        return;
    }
    owner->Push(resetor);
}

bool EnemyPooler::HasAvailableItem(bool includeReserved, EnemyType type, const HumanPooler* pooler) const {
    if (!pooler) return false;
    const int count = pooler->Count();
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
    reservedType = type;
    reserved = true;
}

}  // namespace App::AI
