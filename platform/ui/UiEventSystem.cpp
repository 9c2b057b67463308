/*
 * Routes presses, moves and releases to handler components. A press raycasts and remembers the
 * nearest objects up the hierarchy that handle down, click and drag; later events go to those
 * objects even if the pointer has left them, except that a click needs a second raycast to agree.
 * Each pointer id has one entry, added by Press and removed by Release.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/GuardedCall.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HierarchyOrder.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/PointerSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Engine {

namespace {

// Climbs from the object through its parents to the first one with an active, enabled component of
// type H, so a press on a button's child graphic reaches the button. A null start gives null.
template <class H>
GameObject* HandlerObject(GameObject* from) {
    for (Transform* t = from ? &from->Transform() : nullptr; t; t = t->Parent())
        for (Component* c : t->GameObject().Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return &t->GameObject();
    return nullptr;
}

// Collects the receivers as Refs before calling any of them, because a handler can destroy or
// disable components. Each one is checked again just before its own call.
template <class H, class F>
void Send(GameObject* target, F&& call) {
    if (!target || !target->IsAlive()) return;
    std::vector<Ref<Component>> receivers;
    for (Component* c : target->Components())
        if (dynamic_cast<H*>(c)) receivers.emplace_back(c);
    for (auto& r : receivers)
        if (r && r->IsActiveAndEnabled()) GuardedCall([&] { call(*dynamic_cast<H*>(r.Get())); });
}

}  // namespace

UiEventSystem::UiEventSystem(World& world) { world.Module<InputSystem>(); }

UiEventSystem& UiEventSystem::Current() { return World::Current().Module<UiEventSystem>(); }

void UiEventSystem::Register(Graphic& graphic) { graphics.Add(graphic); }

void UiEventSystem::Unregister(Graphic& graphic) { graphics.Remove(graphic); }

Graphic* UiEventSystem::Raycast(glm::vec2 screenPoint) const {
    Graphic* best = nullptr;
    std::vector<int> bestPath;
    for (const auto& g : graphics.Items()) {
        if (!g || !g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
        auto* rect = g->GetComponent<RectTransform>();
        if (!rect || !rect->ScreenRect().Contains(screenPoint)) continue;
        if (!CanvasGroup::AllowsRaycasts(g->GameObject())) continue;
        std::vector<int> path = HierarchyPath(g->Transform());
        // Vectors compare element by element and a prefix is smaller, so {0, 2} < {0, 2, 1} < {0,
        // 3}; the greatest path is the topmost graphic.
        if (!best || path > bestPath) {
            best = g.Get();
            bestPath = std::move(path);
        }
    }
    return best;
}

// The result points into the vector, so a Press or Release made after this call can leave it
// dangling.
UiEventSystem::Pointer* UiEventSystem::Find(int id) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; });
    return it == pointers.end() ? nullptr : &*it;
}

PointerEventData UiEventSystem::EventData(const Pointer& pointer, glm::vec2 delta) const {
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.delta = delta;
    data.pressPosition = pointer.pressPosition;
    return data;
}

void UiEventSystem::EndOfFrame(float) { PointerSource::Dispatch(InputSystem::Current(), *this); }

void UiEventSystem::Press(int id, glm::vec2 position) {
    // A second press with an id still held first ends the old one as canceled: it gets its up and
    // end-drag events but no click, and ids stay unique.
    if (Find(id)) Release(id, position, true);
    Pointer pointer;
    pointer.id = id;
    pointer.position = pointer.pressPosition = position;
    Graphic* hit = Raycast(position);
    GameObject* hitObject = hit ? &hit->GameObject() : nullptr;
    pointer.downTarget = HandlerObject<PointerDownHandler>(hitObject);
    pointer.clickTarget = HandlerObject<PointerClickHandler>(hitObject);
    pointer.dragTarget = HandlerObject<DragHandler>(hitObject);
    pointers.push_back(pointer);

    // Done before the down event, so that a selection made by a down handler is kept.
    if (!HandlerObject<Selectable>(hitObject)) ClearSelection();
    PointerEventData data = EventData(pointer, glm::vec2(0.0f));
    Send<PointerDownHandler>(pointer.downTarget.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiEventSystem::Move(int id, glm::vec2 position, glm::vec2 delta) {
    Pointer* pointer = Find(id);
    if (!pointer) return;
    pointer->position = position;
    // Target and event data are copies, because a handler can change the pointer list and the
    // entry must not be read after that.
    Ref<GameObject> target = pointer->dragTarget;
    if (!target) return;
    PointerEventData data = EventData(*pointer, delta);
    // There is no distance threshold: the first move sends OnBeginDrag and then OnDrag with the
    // same data.
    if (!pointer->dragging) {
        pointer->dragging = true;
        Send<DragHandler>(target.Get(), [&](DragHandler& h) { h.OnBeginDrag(data); });
    }
    Send<DragHandler>(target.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void UiEventSystem::Release(int id, glm::vec2 position, bool canceled) {
    Pointer* found = Find(id);
    if (!found) return;
    Pointer pointer = *found;
    // The entry is removed before any handler runs, so a handler that presses or releases this id
    // again does not meet the old press.
    pointers.erase(pointers.begin() + (found - pointers.data()));
    pointer.position = position;
    PointerEventData data = EventData(pointer, glm::vec2(0.0f));

    Send<PointerUpHandler>(pointer.downTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (!canceled && pointer.clickTarget) {
        // The raycast is repeated after the up event. Releasing over a different child graphic
        // still clicks, as long as it leads to the same click object.
        Graphic* hit = Raycast(position);
        if (HandlerObject<PointerClickHandler>(hit ? &hit->GameObject() : nullptr) == pointer.clickTarget.Get())
            Send<PointerClickHandler>(pointer.clickTarget.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (pointer.dragging)
        Send<DragHandler>(pointer.dragTarget.Get(), [&](DragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace Engine
