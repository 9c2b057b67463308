#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App {

// Base of the pick-ups that carry code: names the item for the HUD, announces its collection and, when
// nobody takes it, removes itself once its lifetime is over. Applying the item is the collector's business.
class CollectableItem : public Engine::Behaviour {
public:
    static constexpr float DefaultAutoDestroyTime = 30.0f;

    // Seconds of game time from the first enabling; 0 or less keeps the item until it is collected.
    float autoDestroyTime = DefaultAutoDestroyTime;
    // The item's name in the text tables; 0 = no name.
    int nameID = 0;

    Engine::Event<CollectableItem*> Collected;

    int NameID() const { return nameID; }

    // Raises Collected with this item and nothing else.
    void Collect();

    // Claims the item for the one collector that pays it: true the first time, false ever after. A pick-up
    // stays in the world until the end of the frame it was taken in, so a second trigger notice of the same
    // step (another collider of the player, a stay after the enter) would pay it again without this.
    bool MarkTaken();
    bool Taken() const { return taken; }

    void OnEnable() override;
    void Update() override;

private:
    bool HasLifetime() const { return autoDestroyTime > 0.0f; }

    DurationTimer m_Timer;
    bool taken = false;
};

}  // namespace App
