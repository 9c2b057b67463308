#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RegisteredList.h"

namespace Engine {

class World;
class GameObject;
class Graphic;

// Turns the sampled mouse (left button) and touches into pointer events on the engine's widgets, right after
// each input sample, and keeps the selected widget. The pointer hits the topmost raycast-target graphic under
// it: later in the hierarchy is on top (a child above its parent, a later sibling above an earlier one).
class UiEventSystem final : public WorldModule {
public:
    explicit UiEventSystem(World& world);
    static UiEventSystem& Current();

    int Priority() const override { return InputSystem::SamplePriority + 2; }
    void EndOfFrame(float deltaTime) override;

    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);

    // The topmost graphic under the screen point that takes the pointer, or null.
    Graphic* Raycast(glm::vec2 screenPoint) const;

    GameObject* Selected() const { return selected.Get(); }
    void SetSelected(GameObject* object) { selected = object; }
    void ClearSelection() { selected = nullptr; }

    // Pointer sink (see PointerSource).
    void Press(int id, glm::vec2 position);
    void Move(int id, glm::vec2 position, glm::vec2 delta);
    void Release(int id, glm::vec2 position, bool canceled);

private:
    struct Pointer {
        int id = PointerEventData::MousePointerId;
        Ref<GameObject> downTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        bool dragging = false;
    };
    Pointer* Find(int id);
    PointerEventData EventData(const Pointer& pointer, glm::vec2 delta) const;

    RegisteredList<Graphic> graphics;
    std::vector<Pointer> pointers;
    Ref<GameObject> selected;
};

}  // namespace Engine
