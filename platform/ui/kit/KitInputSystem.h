#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RegisteredList.h"

namespace Engine {

class World;
class KitWidget;
class UICamera;

// Delivers each input sample's pointers to the kit's widgets through the first active UI camera. The hit
// widget is the one under the pointer, among those that receive input, with the highest depth (the later
// one in the hierarchy on equal depths). A press is followed by drags and a release on the same widget, and
// a click when the release is still over it.
class KitInputSystem final : public WorldModule {
public:
    explicit KitInputSystem(World& world);
    static KitInputSystem& Current();

    int Priority() const override { return InputSystem::SamplePriority + 3; }
    void EndOfFrame(float deltaTime) override;

    void Register(KitWidget& widget);
    void Unregister(KitWidget& widget);
    void Register(UICamera& camera);
    void Unregister(UICamera& camera);

    UICamera* ActiveCamera() const;
    KitWidget* WidgetAt(glm::vec2 screenPoint) const;

    // Pointer sink (see PointerSource).
    void Press(int id, glm::vec2 position);
    void Move(int id, glm::vec2 position, glm::vec2 delta);
    void Release(int id, glm::vec2 position, bool canceled);

private:
    struct Pointer {
        int id;
        Ref<KitWidget> target;
        glm::vec2 pressPosition;
    };

    RegisteredList<KitWidget> widgets;
    RegisteredList<UICamera> cameras;
    std::vector<Pointer> pointers;
};

}  // namespace Engine
