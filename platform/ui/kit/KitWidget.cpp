/*
 * Keeps a widget's rectangle and its optional collider in step, and has the widget registered with
 * the kit's input system while it is enabled. SetSize, SetPivot and AddCollider end in
 * FitCollider, which does nothing until a collider is attached. WorldRect works the rectangle out
 * anew from the transform on each call.
 */
#include "platform/ui/kit/KitWidget.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/text/Format.h"
#include "platform/ui/kit/KitInputSystem.h"

namespace Engine {

int KitWidget::NextFreeDepth(const Engine::GameObject& under) {
    auto widgets = under.GetComponentsInChildren<KitWidget>();
    if (widgets.empty()) return 0;
    // Starts from a real depth rather than 0, so widgets at -5 and -3 give -2.
    int highest = widgets.front()->depth;
    for (KitWidget* w : widgets) highest = std::max(highest, w->depth);
    return highest + 1;
}

void KitWidget::SetSize(float newWidth, float newHeight) {
    if (newWidth < 0.0f || newHeight < 0.0f)
        throw std::invalid_argument(Format("A widget cannot be {0} by {1}", newWidth, newHeight));
    width = newWidth;
    height = newHeight;
    FitCollider();
}

void KitWidget::SetPivot(glm::vec2 value) {
    pivot = value;
    FitCollider();
}

BoxCollider* KitWidget::AddCollider() {
    GameObject().SetLayer(LayerMask::UI);
    receivesInput = true;
    if (!collider) {
        // A box collider already on the object is taken over and resized.
        auto* existing = GetComponent<BoxCollider>();
        collider = existing ? existing : GameObject().AddComponent<BoxCollider>();
    }
    FitCollider();
    return collider.Get();
}

void KitWidget::FitCollider() {
    if (!collider) return;
    collider->SetSize({width, height, 0.0f});
    // Offset from the pivot: width 100 gives x 50 for pivot.x 0 and x 0 for pivot.x 0.5.
    collider->SetCenter({(0.5f - pivot.x) * width, (0.5f - pivot.y) * height, 0.0f});
}

Rect KitWidget::WorldRect() const {
    glm::vec3 position = Transform().Position();
    glm::vec3 scale = Transform().LossyScale();
    glm::vec2 size(width * scale.x, height * scale.y);
    // The pivot is a fraction of the scaled size: position 10, width 100, scale 2 and pivot 0.5
    // put the left edge at -90.
    glm::vec2 min = glm::vec2(position.x, position.y) - pivot * size;
    return Rect{min.x, min.y, size.x, size.y};
}

void KitWidget::OnEnable() { KitInputSystem::Current().Register(*this); }

void KitWidget::OnDisable() { KitInputSystem::Current().Unregister(*this); }

}  // namespace Engine
