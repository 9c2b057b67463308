/*
 * Routes pointers to the kit's widgets through the first active camera, which supplies their
 * screen rectangles. Press finds a widget with WidgetAt and stores it under the pointer id; drags
 * and the release go to that stored widget, and a release that is not canceled and still over it
 * adds a click.
 */
#include "platform/ui/kit/KitInputSystem.h"

#include <algorithm>

#include "platform/core/GuardedCall.h"
#include "platform/core/World.h"
#include "platform/ui/HierarchyOrder.h"
#include "platform/ui/PointerSource.h"
#include "platform/ui/kit/KitWidget.h"
#include "platform/ui/kit/UICamera.h"

namespace Engine {

namespace {

PointerEventData Data(int id, glm::vec2 position, glm::vec2 delta, glm::vec2 pressPosition) {
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.delta = delta;
    data.pressPosition = pressPosition;
    return data;
}

}  // namespace

KitInputSystem::KitInputSystem(World& world) { world.Module<InputSystem>(); }

KitInputSystem& KitInputSystem::Current() { return World::Current().Module<KitInputSystem>(); }

void KitInputSystem::Register(KitWidget& widget) { widgets.Add(widget); }
void KitInputSystem::Unregister(KitWidget& widget) { widgets.Remove(widget); }
void KitInputSystem::Register(UICamera& camera) { cameras.Add(camera); }

void KitInputSystem::Unregister(UICamera& camera) {
    cameras.Remove(camera);
    // If another registered camera is active, presses in progress carry on through it.
    if (!ActiveCamera()) pointers.clear();  // presses in progress end without a release
}

UICamera* KitInputSystem::ActiveCamera() const {
    for (const auto& c : cameras.Items())
        if (c && c->IsActiveAndEnabled()) return c.Get();
    return nullptr;
}

KitWidget* KitInputSystem::WidgetAt(glm::vec2 screenPoint) const {
    UICamera* camera = ActiveCamera();
    if (!camera) return nullptr;
    KitWidget* best = nullptr;
    std::vector<int> bestPath;
    for (const auto& w : widgets.Items()) {
        if (!w || !w->IsActiveAndEnabled() || !w->ReceivesInput()) continue;
        if (!camera->ScreenRectOf(*w).Contains(screenPoint)) continue;
        std::vector<int> path = HierarchyPath(w->Transform());
        // Depth decides first and the hierarchy path only breaks ties: depth 5 beats depth 3
        // wherever the two sit, while two widgets at 5 go to the greater path.
        bool above = !best || w->Depth() > best->Depth() || (w->Depth() == best->Depth() && path > bestPath);
        if (above) {
            best = w.Get();
            bestPath = std::move(path);
        }
    }
    return best;
}

void KitInputSystem::EndOfFrame(float) {
    // Press, Move and Release take rectangles from the active camera, so pointers are not
    // dispatched without one.
    if (!ActiveCamera()) return;
    PointerSource::Dispatch(InputSystem::Current(), *this);
}

void KitInputSystem::Press(int id, glm::vec2 position) {
    // An earlier press with this id is dropped without a release call, which keeps one entry per
    // id.
    pointers.erase(std::remove_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; }),
                   pointers.end());
    KitWidget* hit = WidgetAt(position);
    // A press that hits nothing is stored with a null target, so sliding onto a widget afterwards
    // neither drags nor clicks it.
    pointers.push_back({id, Ref<KitWidget>(hit), position});
    if (!hit) return;
    PointerEventData data = Data(id, position, glm::vec2(0.0f), position);
    GuardedCall([&] { hit->OnKitPress(data, ActiveCamera()->ScreenRectOf(*hit)); });
}

void KitInputSystem::Move(int id, glm::vec2 position, glm::vec2 delta) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers.end() || !it->target) return;
    KitWidget& target = *it->target;
    PointerEventData data = Data(id, position, delta, it->pressPosition);
    GuardedCall([&] { target.OnKitDrag(data, ActiveCamera()->ScreenRectOf(target)); });
}

void KitInputSystem::Release(int id, glm::vec2 position, bool canceled) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers.end()) return;
    Pointer pointer = *it;
    // Erased before the callbacks, so one that presses the same id again starts with a fresh
    // entry.
    pointers.erase(it);
    KitWidget* target = pointer.target.Get();
    if (!target) return;
    PointerEventData data = Data(id, position, glm::vec2(0.0f), pointer.pressPosition);
    // Taken once for both callbacks, so OnKitClick gets the rectangle from before OnKitRelease,
    // even if that moved the widget.
    Rect rect = ActiveCamera()->ScreenRectOf(*target);
    GuardedCall([&] { target->OnKitRelease(data, rect); });
    // The release callback can destroy the widget, and the Ref then reads null; it must be tested
    // before the raw pointer is used. WidgetAt runs again here, so a widget disabled by its
    // release gets no click.
    if (canceled || !pointer.target || WidgetAt(position) != target) return;
    GuardedCall([&] { target->OnKitClick(data, rect); });
    // Tested again because OnKitClick can destroy the widget too.
    if (pointer.target) GuardedCall([&] { target->GameObject().SendMessage("OnClick"); });
}

}  // namespace Engine
