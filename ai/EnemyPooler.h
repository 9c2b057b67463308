#pragma once

#include "ai/EnemyType.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "platform/core/Component.h"

namespace App::AI {

// The scene's pools of NPC humans, one per kind. A caller that will need a human of some kind shortly can
// reserve it, which holds back the last one of that kind from callers that do not include reserved humans.
class EnemyPooler : public Engine::Behaviour {
public:
    // Null, with "Not Supported EnemyType {0}" in the log, for a value outside the three kinds.
    HumanPooler* GetPooler(EnemyType type) const;
    // A human of that kind out of its pool, reset; null when the pool is missing or empty.
    Resetor* Pop(EnemyType type);
    // Returns the human to the pool that owns it; a human no pool owns is refused with an error in the log.
    void Push(Resetor* resetor);

    // Available when the pool holds two or more; the last one is held back from a caller that does not
    // include reserved humans while a reservation for the same kind is active.
    bool HasAvailableItem(bool includeReserved, EnemyType type, const HumanPooler* pooler) const;
    bool HasCiviles(bool includeReserved) const;
    bool HasPolices(bool includeReserved) const;
    bool HasRescuers(bool includeReserved) const;

    void ReserveItem(EnemyType type);
    void ClearReservation() { reserved = false; }
    bool Reserved() const { return reserved; }
    EnemyType ReservedType() const { return reservedType; }

    HumanPooler* CivilPooler() const { return civilPooler.Get(); }
    void SetCivilPooler(HumanPooler* value) { civilPooler = value; }
    HumanPooler* PolicePooler() const { return policePooler.Get(); }
    void SetPolicePooler(HumanPooler* value) { policePooler = value; }
    HumanPooler* RescuerPooler() const { return rescuerPooler.Get(); }
    void SetRescuerPooler(HumanPooler* value) { rescuerPooler = value; }

private:
    Engine::Ref<HumanPooler> civilPooler;
    Engine::Ref<HumanPooler> policePooler;
    Engine::Ref<HumanPooler> rescuerPooler;
    bool reserved = false;
    EnemyType reservedType = EnemyType::Civil;
};

}  // namespace App::AI
