#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App::Interaction {

// A place the player uses with the Interact button (an ATM, a quest giver, a shop zone). The concrete kinds
// derive from it and fill in the three hooks; their owners call Initialize before first use.
class InteractiveObject : public Engine::Behaviour {
public:
    static constexpr float DefaultInteractionDistance = 3.0f;

    // Scene-set reach in metres; 0 or less stands for the default 3 m.
    float interactionDistance = DefaultInteractionDistance;

    Engine::Event<> Interaction;

    float InteractionDistance() const { return interactionDistance; }

    void Initialize();
    void Interact();

    void Update() override { OnUpdate(); }
    void OnDestroy() override { Interaction.Clear(); }

protected:
    virtual void OnInitialized() {}
    virtual void OnInteract() {}
    virtual void OnUpdate() {}

    bool isInitialized = false;
};

}  // namespace App::Interaction
